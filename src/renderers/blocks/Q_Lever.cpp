/*
 * Draws a lever, button or plate as one quad. The two states work apart: state2 picks the picture
 * when the block is read, state1 picks its orientation in update.
 */
#include "renderers/blocks/Q_Lever.hpp"

#include <vector>

#include "renderers/StateValues.hpp"
#include "renderers/blocks/Q_RedstoneLamp.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Lever, "renderers.blocks.Q_Lever");

namespace q_lever_detail {
// The clip point (u, v) shows at the cell point (1 - v, 1 - u).
const std::vector<double> WALL_UVS{1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0};
}  // namespace q_lever_detail

Q_Lever::Q_Lever() : Q_Base(classInfo()) {}

void Q_Lever::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (state1 == 2)
    writeAt(0, destination, *textureClip, false, quorant::Point(1, 1), &q_lever_detail::WALL_UVS);
  else if (state1 == 3)
    writeTurned(0, *textureClip, Turn::COUNTER_CLOCKWISE);
  else
    writeWhole(0, *textureClip);
}

Q_Base& Q_Lever::fromBlock(const BlockState& blockState) {
  // Defaults come first, so a missing state means floor and off, not what an earlier block left
  // behind.
  state1 = 1;
  state2 = 0;
  if (!blockState.states1.isNull()) state1 = state_values::parsedInteger(blockState.states1);
  if (!blockState.states2.isNull()) state2 = state_values::parsedInteger(blockState.states2);
  // Values above 0 all read as "on"; 0 and negative ones as "off".
  setTexture(blockState.type.value_or(""), false, state2 > 0 ? "on" : "off");
  return *this;
}

Q_Base& Q_Lever::fromItem(const quorant::Dyn& item) {
  Q_RedstoneLamp::offItem(*this, item);
  return *this;
}

}  // namespace varnel
