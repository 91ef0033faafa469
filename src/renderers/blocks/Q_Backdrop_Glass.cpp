/*
 * Writes one quad whose tint follows the current variation and color, so it is built per call and
 * not kept static.
 */
#include "renderers/blocks/Q_Backdrop_Glass.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Backdrop_Glass, "renderers.blocks.Q_Backdrop_Glass");

Q_Backdrop_Glass::Q_Backdrop_Glass() : Q_Glass(classInfo()) {}

void Q_Backdrop_Glass::update() {
  if (!textureClip || !reserveQuads(1)) return;
  const auto darker = variation == STAINED ? tableColorValues(color, 0.6) : colorValues(0.6, 0.6, 0.6, 1);
  writeWhole(0, *textureClip, &darker);
}

}  // namespace varnel
