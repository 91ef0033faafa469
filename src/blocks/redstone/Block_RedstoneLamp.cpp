/*
 * Reads the cell's signal on even ticks and compares it with the stored lit flag, so that the
 * snapshot, the drawing and the light are touched only when the two differ.
 */
#include "blocks/redstone/Block_RedstoneLamp.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_RedstoneLamp, "blocks.Block_RedstoneLamp");

Block_RedstoneLamp::Block_RedstoneLamp() : Block(classInfo()) {}

void Block_RedstoneLamp::init() { redstone_shared::registerFrames(*this); }

void Block_RedstoneLamp::frameEvent() {
  Block::frameEvent();
  if (!world || !redstone_shared::evenTick(*this)) return;
  const bool powered = redstone_shared::powered(*world, x, y);
  // A lamp under steady power ends here: with lit true and a strength of 7, powered is true again.
  if (powered == lit) return;
  lit = powered;
  BlockState state = get_blockState();
  state.hasSignal = redstone_shared::ownEntry(*this);
  redstone_shared::redraw(*this, state);
  redstone_shared::setLight(*this, lit, LightType::TORCH);
}

}  // namespace varnel
