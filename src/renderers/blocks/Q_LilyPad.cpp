/*
 * Draws the pad as one lowered quad. The random mirroring is picked only while no quad is held, so
 * later updates do not make the pad flicker.
 */
#include "renderers/blocks/Q_LilyPad.hpp"

#include "quorant/Random.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_LilyPad, "renderers.blocks.Q_LilyPad");

Q_LilyPad::Q_LilyPad() : Q_Base(classInfo()) {}

void Q_LilyPad::update() {
  if (!textureClip || !entity) return;
  if (quadPositions.empty()) {
    reserveQuads(1);
    flip = quorant::Random::uniform() < 0.5;
  }
  writeAt(0, quorant::Vector3(destination.x, destination.y + 0.125, destination.z), *textureClip, flip);
}

}  // namespace varnel
