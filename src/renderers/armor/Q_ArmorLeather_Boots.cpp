/*
 * Draws leather boots from the clips and colour set by the inherited fromItem, with the leather
 * pair in quads 0 and 1 and the dye pair in 2 and 3.
 */
#include "renderers/armor/Q_ArmorLeather_Boots.hpp"

#include "renderers/armor/ArmorPairs.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_ArmorLeather_Boots, "renderers.blocks.Q_ArmorLeather_Boots");

Q_ArmorLeather_Boots::Q_ArmorLeather_Boots() : Q_ArmorLeather(classInfo()) {}

void Q_ArmorLeather_Boots::update() {
  if (!textureClip || !reserveQuads(4)) return;
  using armor_pairs::Placement;
  armor_pairs::writePair(*this, 0, *textureClip, Placement::BOOTS);
  if (dyed()) {
    const quorant::QuadPoolEntity::AttribValues color{{"color", colorUV}};
    armor_pairs::writePair(*this, 2, *textureClipColor, Placement::BOOTS, &color);
  } else {
    // Here textureClipColor may be empty, so the optional itself is passed on, not dereferenced as
    // above.
    armor_pairs::writeCollapsedPair(*this, 2, textureClipColor, Placement::BOOTS);
  }
}

}  // namespace varnel
