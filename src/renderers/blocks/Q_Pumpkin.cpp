/*
 * Holds a face number in state and draws the face as a second quad over the pumpkin. The static
 * fromFacingBlock takes the renderer and its state by reference, so that classes with a state of
 * their own can use the same reading.
 */
#include "renderers/blocks/Q_Pumpkin.hpp"

#include <string>

#include "quorant/Text.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Pumpkin, "renderers.blocks.Q_Pumpkin");

Q_Pumpkin::Q_Pumpkin() : Q_Base(classInfo()) {}

void Q_Pumpkin::update() {
  if (!textureClip || !reserveQuads(2)) return;
  writeWhole(0, *textureClip);
  if (state == 1) {
    // Quad 1 is reserved for a plain pumpkin too; emptying it clears a face drawn earlier.
    writeEmpty(1);
    return;
  }
  // A state that parsed as 0 asks for "face_-1", which the atlas lacks: the missing picture.
  const std::string face = quorant::cat("face_", static_cast<int64_t>(state) - 1);
  writeWhole(1, Textures::getTexture(textureName(), face));
}

Q_Base& Q_Pumpkin::fromBlock(const BlockState& blockState) {
  fromFacingBlock(*this, state, blockState);
  return *this;
}

void Q_Pumpkin::fromFacingBlock(Q_Base& renderer, int32_t& state, const BlockState& blockState) {
  if (!blockState.states1.isNull()) state = state_values::parsedInteger(blockState.states1);
  renderer.setTexture(blockState.type.value_or(""), false);
}

}  // namespace varnel
