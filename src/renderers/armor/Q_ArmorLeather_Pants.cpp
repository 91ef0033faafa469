/*
 * Draws leather trousers from the state the inherited fromItem sets: quads 0 and 1 take the
 * leather pair, 2 and 3 the dye pair, both placed over the whole cell.
 */
#include "renderers/armor/Q_ArmorLeather_Pants.hpp"

#include "renderers/armor/ArmorPairs.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_ArmorLeather_Pants, "renderers.blocks.Q_ArmorLeather_Pants");

Q_ArmorLeather_Pants::Q_ArmorLeather_Pants() : Q_ArmorLeather(classInfo()) {}

void Q_ArmorLeather_Pants::update() {
  if (!textureClip || !reserveQuads(4)) return;
  using armor_pairs::Placement;
  armor_pairs::writePair(*this, 0, *textureClip, Placement::CELL);
  // True only with both a colour and a dye clip, which makes the dereference below valid.
  if (dyed()) {
    const quorant::QuadPoolEntity::AttribValues color{{"color", colorUV}};
    armor_pairs::writePair(*this, 2, *textureClipColor, Placement::CELL, &color);
  } else {
    armor_pairs::writeCollapsedPair(*this, 2, textureClipColor, Placement::CELL);
  }
}

}  // namespace varnel
