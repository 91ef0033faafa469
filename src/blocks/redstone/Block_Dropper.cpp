/*
 * Each frame asks the shared dispenser code whether a slot fires, then offers one item of it to a
 * chest in front or else hands the slot to the shared drop. The shared functions work on a copy of
 * the block's fields, so what they change has to be copied back.
 */
#include "blocks/redstone/Block_Dropper.hpp"

#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Dropper, "blocks.Block_Dropper");

Block_Dropper::Block_Dropper() : Block(classInfo()) {}

void Block_Dropper::init() {
  DispenserFields f = fields();
  dispenser_shared::init(*this, f);
  dropX = f.dropX;
  dropY = f.dropY;
}

void Block_Dropper::useEvent() { dispenser_shared::useEvent(*this, "Dropper"); }

void Block_Dropper::removeFromInventory(int32_t slot) { dispenser_shared::removeFromInventory(*this, slot); }

void Block_Dropper::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  quorant::Ref<Block> self(this);
  DispenserFields f = fields();
  const std::optional<dispenser_shared::Firing> firing = dispenser_shared::fire(*this, f);
  // Stored before the early return, so that a frame that fires nothing still remembers the signal
  // for the next one.
  changeOfSignal = f.changeOfSignal;
  if (!firing) return;
  const int32_t slot = firing->slot;
  const quorant::Dyn item = dispenser_shared::slotItem(*this, slot);
  const ItemView stack(item);
  const int32_t fx = dispenser_shared::frontX(*this, f);
  const int32_t fy = dispenser_shared::frontY(*this, f);
  // Only a plain chest is fed; any other container in front gets a drop.
  if (access && world->getFG(fx, fy) == "chest") {
    const quorant::Dyn one = quorant::Dyn::array({quorant::Dyn(stack.type()), quorant::Dyn(1), stack.damageValue(),
                                                  stack.extras()});
    // Only 0 counts as stored: the slot gives up its item then and not before, and any other
    // result falls through to dropOne.
    if (access->storeItem(one, fx, fy) == 0) {
      removeFromInventory(slot);
      dispenser_shared::puff(*this, f, *firing);
      return;
    }
  }
  dispenser_shared::dropOne(*this, f, slot, item);
  dispenser_shared::puff(*this, f, *firing);
}

}  // namespace varnel
