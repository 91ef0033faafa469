/*
 * Supplies only the tint for the inherited wool drawing: none for an empty colour, a fresh wave
 * value for a rainbow being redrawn, otherwise the table's colour.
 */
#include "renderers/blocks/Q_Backdrop_Wool.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Backdrop_Wool, "renderers.blocks.Q_Backdrop_Wool");

Q_Backdrop_Wool::Q_Backdrop_Wool() : Q_Wool(classInfo()) {}

std::optional<quorant::QuadPoolEntity::AttribValues> Q_Backdrop_Wool::tint(bool adding) const {
  if (color.empty()) return std::nullopt;
  if (color == RAINBOW && !adding) {
    const auto [r, g, b] = rainbowNow();
    return colorValues(0.4 * r, 0.4 * g, 0.4 * b, 1);
  }
  return tableColorValues(color, 0.6);
}

}  // namespace varnel
