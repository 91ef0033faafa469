/*
 * Draws one quad in one of four quarter turns, rolled when the quad is reserved and kept in
 * rotation, so that redraws do not make the block jump.
 */
#include "renderers/blocks/Q_RandomRotation.hpp"

#include <cmath>

#include "quorant/Random.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_RandomRotation, "renderers.blocks.Q_RandomRotation");

Q_RandomRotation::Q_RandomRotation() : Q_Base(classInfo()) {}

void Q_RandomRotation::update() {
  if (!textureClip || !entity) return;
  if (quadPositions.empty()) {
    reserveQuads(1);
    // The floor gives 0 to 3: 0.6 * 4 = 2.4 becomes 2, a half turn.
    rotation = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4));
  }
  // An item rolls a turn as well, but it is ignored here.
  const int32_t turn = isItem ? 0 : rotation;
  if (turn == 1)
    writeTurned(0, *textureClip, Turn::CLOCKWISE);
  else if (turn == 2)
    writeTurned(0, *textureClip, Turn::HALF);
  else if (turn == 3)
    writeTurned(0, *textureClip, Turn::COUNTER_CLOCKWISE);
  else
    writeWhole(0, *textureClip);
}

Q_Base& Q_RandomRotation::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
