// A furnace: its work record (`World::toSmelt`, FurnaceRecord) is made when the first object at a
// position without one is made; the world's furnace step runs it and tells the block when its
// state changed, and the use opens the smelting frame.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Furnace : public Block {
 public:
  static constexpr int32_t FRAME = 4;  // the inventory screen's smelting frame

  Block_Furnace();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void updateEvent() override;
  void useEvent() override;
};

}  // namespace varnel
