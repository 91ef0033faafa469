/*
 * Turns one picture, drawn facing up, to the direction held in state, which fromBlock reads with
 * the pumpkin's shared helper.
 */
#include "renderers/blocks/Q_Piston.hpp"

#include "renderers/blocks/Q_Pumpkin.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Piston, "renderers.blocks.Q_Piston");

Q_Piston::Q_Piston() : Q_Base(classInfo()) {}
Q_Piston::Q_Piston(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Piston::update() {
  if (!textureClip || !reserveQuads(1)) return;
  switch (state) {
    case 1: writeWhole(0, *textureClip); break;
    case 2: writeTurned(0, *textureClip, Turn::CLOCKWISE); break;
    case 3: writeTurned(0, *textureClip, Turn::HALF); break;
    case 4: writeTurned(0, *textureClip, Turn::COUNTER_CLOCKWISE); break;
    // A state that does not parse reads 0 and ends here; emptying the quad keeps an earlier
    // picture from staying.
    default: writeEmpty(0);
  }
}

Q_Base& Q_Piston::fromBlock(const BlockState& blockState) {
  Q_Pumpkin::fromFacingBlock(*this, state, blockState);
  return *this;
}

}  // namespace varnel
