// A brewing stand: its work record (`World::toBrew`, BrewingStandRecord, three bottle slots) is
// made when the first object at a position without one is made; the world's brewing step runs
// it and tells the block when its state changed, and the use opens the brewing frame.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_BrewingStand : public Block {
 public:
  static constexpr int32_t FRAME = 14;  // the inventory screen's brewing frame

  Block_BrewingStand();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void updateEvent() override;
  void useEvent() override;
};

}  // namespace varnel
