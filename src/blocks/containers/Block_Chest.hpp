// A chest: its 27 slots belong to its position (`World::chests`), made when the first object at a
// position without them is made, and its use opens the chest frame on them.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Chest : public Block {
 public:
  static constexpr int32_t SLOTS = 27;
  static constexpr int32_t FRAME = 5;  // the inventory screen's chest frame

  Block_Chest();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void useEvent() override;
};

}  // namespace varnel
