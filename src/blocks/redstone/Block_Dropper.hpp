// The dropper ("dropper"): the dispenser's nine stacks and signal edge, but whatever the item it
// goes into a chest in front, one at a time, or is thrown out as a drop.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/redstone/DispenserShared.hpp"

namespace varnel {

class Block_Dropper : public Block {
 public:
  Block_Dropper();
  static const quorant::ClassInfo* classInfo();

  bool changeOfSignal = false;
  int32_t dropX = 0;
  int32_t dropY = 0;

  void init() override;
  void frameEvent() override;
  void useEvent() override;
  void removeFromInventory(int32_t slot);

 private:
  DispenserFields fields() const { return {changeOfSignal, dropX, dropY}; }
};

}  // namespace varnel
