/*
 * Looks one cell down in the open world to choose between two textures of the same block type; a
 * coordinate that is absent counts as 0.
 */
#include "renderers/blocks/Q_Shrub.hpp"

#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Shrub, "renderers.blocks.Q_Shrub");

Q_Shrub::Q_Shrub() : Q_Foliage(classInfo()) {}

Q_Base& Q_Shrub::fromBlock(const BlockState& blockState) {
  const bool onSand = openWorldCell(blockState.x.value_or(0), blockState.y.value_or(0) - 1) == "sd";
  setTexture(blockState.type.value_or(""), false, onSand ? std::optional<std::string_view>("desert") : std::nullopt);
  return *this;
}

}  // namespace varnel
