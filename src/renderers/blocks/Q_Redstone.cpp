#include "renderers/blocks/Q_Redstone.hpp"

#include "blockdata/BlockTraits.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Redstone, "renderers.blocks.Q_Redstone");

namespace q_redstone_detail {
bool holdsWire(const Q_Base& renderer, int32_t x, int32_t y) {
  const std::string_view id = renderer.openWorldCell(x, y);
  return id == "rsd" && BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK);
}
}  // namespace q_redstone_detail

Q_Redstone::Q_Redstone() : Q_Base(classInfo()) {}

void Q_Redstone::update() {
  if (!textureClip || !reserveQuads(1)) return;
  // Green, blue and alpha stay as drawn; above 1 the shader clamps the red.
  const auto tint = colorValues(colorMultiplier, 1, 1, 1);
  if (state == 3)
    writeMirrored(0, *textureClip, &tint);
  else
    writeWhole(0, *textureClip, &tint);
}

Q_Base& Q_Redstone::fromBlock(const BlockState& blockState) {
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  const bool left = q_redstone_detail::holdsWire(*this, x - 1, y + 1);
  const bool right = q_redstone_detail::holdsWire(*this, x + 1, y + 1);
  state = left && right ? 4 : (left ? 2 : (right ? 3 : 1));
  setTexture(blockState.type.value_or(""), false, state == 1 ? "floor" : (state == 4 ? "walls" : "wall"));
  // [strength, direction]; no entry reads strength 0.
  power = blockState.hasSignal.get(0).asFloat() / 10;
  // Unpowered wire is darker than the weakest signal would make it.
  colorMultiplier = power > 0 ? power * 0.5 + 0.5 : 0.4;
  return *this;
}

}  // namespace varnel
