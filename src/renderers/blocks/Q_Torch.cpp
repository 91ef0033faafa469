/*
 * Derives both the picture and its mirroring from one number: fromBlock names the texture by
 * state, and update reads the same state when it writes the quad. A subclass that sets state and
 * texture itself can therefore reuse update unchanged.
 */
#include "renderers/blocks/Q_Torch.hpp"

#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Torch, "renderers.blocks.Q_Torch");

Q_Torch::Q_Torch() : Q_Base(classInfo()) {}
Q_Torch::Q_Torch(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Torch::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (state == 3)
    writeMirrored(0, *textureClip);
  else
    writeWhole(0, *textureClip);
}

Q_Base& Q_Torch::fromBlock(const BlockState& blockState) {
  state = blockState.states1.isNull() ? 1 : state_values::integerValue(blockState.states1);
  setTexture(blockState.type.value_or(""), false, state == 2 || state == 3 ? "wall" : "floor");
  return *this;
}

}  // namespace varnel
