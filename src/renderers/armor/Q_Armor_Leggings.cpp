/*
 * Draws undyed leggings like the undyed boots, but with the pair placed over the cell; update
 * writes nothing until fromItem has given it a clip.
 */
#include "renderers/armor/Q_Armor_Leggings.hpp"

#include "renderers/armor/ArmorPairs.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Armor_Leggings, "renderers.blocks.Q_Armor_Leggings");

Q_Armor_Leggings::Q_Armor_Leggings() : Q_Base(classInfo()) {}

void Q_Armor_Leggings::update() {
  if (!textureClip || !reserveQuads(2)) return;
  armor_pairs::writePair(*this, 0, *textureClip, armor_pairs::Placement::CELL);
}

Q_Base& Q_Armor_Leggings::fromItem(const quorant::Dyn& item) {
  armor_pairs::plainItemTexture(*this, item);
  return *this;
}

}  // namespace varnel
