/*
 * Draws the ice and a crack layer over it, both steered by state, which fromBlock reads from the
 * position and fromItem fixes.
 */
#include "renderers/blocks/Q_FrostedIce.hpp"

#include <string>

#include "quorant/Text.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_FrostedIce, "renderers.blocks.Q_FrostedIce");

Q_FrostedIce::Q_FrostedIce() : Q_Base(classInfo()) {}

void Q_FrostedIce::update() {
  if (!textureClip || !reserveQuads(2)) return;
  writeWhole(0, *textureClip);
  // The second quad is held even without a crack, so it must be emptied or an earlier crack would
  // stay visible.
  if (state == 0) {
    writeEmpty(1);
    return;
  }
  // Crack pictures count from 1: state 2 shows "3".
  const std::string stage = quorant::cat(static_cast<int64_t>(state) + 1);
  writeWhole(1, Textures::getTexture("break", stage));
}

Q_Base& Q_FrostedIce::fromBlock(const BlockState& blockState) {
  state = blockState.states1.isNull() ? 0 : state_values::parsedInteger(blockState.states1);
  isItem = false;
  return Q_Base::fromBlock(blockState);
}

Q_Base& Q_FrostedIce::fromItem(const quorant::Dyn& item) {
  state = 2;
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
