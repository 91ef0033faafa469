// Bamboo: grows upward into a column of at most get_maxGrowth() blocks, and drops as soon as the
// block below is not one it stands on (a column whose bottom goes falls from the bottom up).
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Bamboo : public Block {
 public:
  Block_Bamboo();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void updateEvent() override;
  virtual int32_t get_maxGrowth() const { return 10; }

  // A plant just grown or generated gives no item if it breaks before its first frame.
  bool firstTimes = false;

  // A column plant that lost its support: its own item (not in creative mode, not while it is
  // fresh), then the cell emptied with its records.
  static void dropAndRemove(Block& plant, bool fresh);

 protected:
  explicit Block_Bamboo(const quorant::ClassInfo* cls) : Block(cls) {}
};

}  // namespace varnel
