/*
 * Finds the cell that holds the torch from its state, reads the signal there and picks one of four
 * pictures; the inherited update draws it.
 */
#include "renderers/blocks/Q_TorchRedstone.hpp"

#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_TorchRedstone, "renderers.blocks.Q_TorchRedstone");

Q_TorchRedstone::Q_TorchRedstone() : Q_Torch(classInfo()) {}

Q_Base& Q_TorchRedstone::fromBlock(const BlockState& blockState) {
  state = blockState.states1.isNull() ? 1 : state_values::integerValue(blockState.states1);
  const bool onWall = state == 2 || state == 3;
  // The holding block: the wall on the left (2), on the right (3), else the block below.
  int32_t x = blockState.x.value_or(0);
  // World y grows upward: at (5, 9) state 2 reads (4, 9) and state 1 reads (5, 8).
  int32_t y = blockState.y.value_or(0);
  if (state == 2)
    --x;
  else if (state == 3)
    ++x;
  else
    --y;
  // With no open world there is no signal to read, and the torch shows lit.
  powered = !(access && access->getSignal(x, y) != 0);
  setTexture(blockState.type.value_or(""), false,
             std::string(onWall ? "wall_" : "floor_") + (powered ? "on" : "off"));
  return *this;
}

}  // namespace varnel
