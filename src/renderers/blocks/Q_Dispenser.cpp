/*
 * Draws one quad turned according to the inherited state. A state outside 1 to 4 still writes the
 * quad, as empty, so no earlier picture stays on screen.
 */
#include "renderers/blocks/Q_Dispenser.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Dispenser, "renderers.blocks.Q_Dispenser");

Q_Dispenser::Q_Dispenser() : Q_Piston(classInfo()) {}

void Q_Dispenser::update() {
  if (!textureClip || !reserveQuads(1)) return;
  switch (state) {
    case 1: writeWhole(0, *textureClip); break;
    case 2: writeMirrored(0, *textureClip); break;
    case 3: writeTurned(0, *textureClip, Turn::CLOCKWISE); break;
    case 4: writeTurned(0, *textureClip, Turn::COUNTER_CLOCKWISE); break;
    default: writeEmpty(0);
  }
}

}  // namespace varnel
