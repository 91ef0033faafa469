/*
 * Reads a block's orientation from its state and draws its one quad upright or turned.
 */
#include "renderers/blocks/Q_CanPlaceSideways.hpp"

#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_CanPlaceSideways, "renderers.blocks.Q_CanPlaceSideways");

Q_CanPlaceSideways::Q_CanPlaceSideways() : Q_Base(classInfo()) {}

void Q_CanPlaceSideways::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (horizontal)
    writeTurned(0, *textureClip, Turn::CLOCKWISE);
  else
    writeWhole(0, *textureClip);
}

Q_Base& Q_CanPlaceSideways::fromBlock(const BlockState& blockState) {
  // Assigned on every call, so a reused renderer stands upright again when the state is null or
  // reads otherwise.
  horizontal = !blockState.states1.isNull() && state_values::text(blockState.states1) == "2";
  return Q_Base::fromBlock(blockState);
}

}  // namespace varnel
