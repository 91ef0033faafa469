/*
 * Draws undyed boots as one mirrored pair in quads 0 and 1; fromItem must have set the texture
 * first, since update returns early without a clip.
 */
#include "renderers/armor/Q_Armor_Boots.hpp"

#include "renderers/armor/ArmorPairs.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Armor_Boots, "renderers.blocks.Q_Armor_Boots");

Q_Armor_Boots::Q_Armor_Boots() : Q_Base(classInfo()) {}

void Q_Armor_Boots::update() {
  if (!textureClip || !reserveQuads(2)) return;
  armor_pairs::writePair(*this, 0, *textureClip, armor_pairs::Placement::BOOTS);
}

Q_Base& Q_Armor_Boots::fromItem(const quorant::Dyn& item) {
  armor_pairs::plainItemTexture(*this, item);
  return *this;
}

}  // namespace varnel
