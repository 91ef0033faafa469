/*
 * Picks a placed cactus cell's picture from what stands above it.
 */
#include "renderers/blocks/Q_Cactus.hpp"

#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Cactus, "renderers.blocks.Q_Cactus");

Q_Cactus::Q_Cactus() : Q_Base(classInfo()) {}

Q_Base& Q_Cactus::fromBlock(const BlockState& blockState) {
  // Block y grows upward here: a cell at y 4 looks at y 5.
  const bool under = openWorldCell(blockState.x.value_or(0), blockState.y.value_or(0) + 1) == "ct";
  setTexture(blockState.type.value_or(""), false, under ? std::nullopt : std::optional<std::string_view>("top"));
  return *this;
}

}  // namespace varnel
