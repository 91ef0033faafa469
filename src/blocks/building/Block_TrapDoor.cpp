/*
 * The power at the cell is compared with the value noted in init, and a difference goes through
 * the same useEvent as a player's use.
 */
#include "blocks/building/Block_TrapDoor.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_TrapDoor, "blocks.Block_TrapDoor");

Block_TrapDoor::Block_TrapDoor() : Block(classInfo()) {}

void Block_TrapDoor::init() {
  redstone_shared::registerFrames(*this);
  if (world) hasSignal = redstone_shared::powered(*world, x, y);
}

void Block_TrapDoor::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  // hasSignal is not updated here: the write in useEvent makes a new object, whose init notes the
  // new power.
  if (redstone_shared::powered(*world, x, y) != hasSignal) useEvent();
}

void Block_TrapDoor::useEvent() {
  if (!world) return;
  quorant::Ref<Block> held(this);
  World& w = *world;
  const int32_t cellX = x;
  const int32_t cellY = y;
  const bool closed = get_fg() == "td2";
  redstone_shared::playSound(*this, closed ? "dooropen" : "doorclose");
  w.setFG(cellX, cellY, closed ? "td1" : "td2");
}

}  // namespace varnel
