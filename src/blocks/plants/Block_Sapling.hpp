// A sapling or golden apple seed: an attached plant that also waits in the world's list of
// saplings to grow (the periodic step and bone meal grow it into a tree).
#pragma once

#include "blocks/building/Block_Attached.hpp"

namespace varnel {

class Block_Sapling : public Block_Attached {
 public:
  Block_Sapling();
  static const quorant::ClassInfo* classInfo();

  void init() override;
};

}  // namespace varnel
