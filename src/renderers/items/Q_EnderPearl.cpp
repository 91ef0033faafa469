/*
 * Compares the item's custom name, in lower case, with one special word and takes the texture of
 * that word or of the item's own type.
 */
#include "renderers/items/Q_EnderPearl.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_EnderPearl, "renderers.blocks.Q_EnderPearl");

Q_EnderPearl::Q_EnderPearl() : Q_Base(classInfo()) {}

Q_Base& Q_EnderPearl::fromItem(const quorant::Dyn& item) {
  const quorant::Dyn name = state_values::extrasRecord(item).get(ItemExtra::NAME_CHANGE);
  std::string lower = name.isNull() ? std::string() : state_values::text(name);
  // std::tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The whole name must match: "TelePorter" does, "teleporter 2" does not, nor does an item
  // without a name.
  if (lower == TELEPORTER)
    textureID = quorant::Dyn(std::string(TELEPORTER));
  else
    setBlockTextureID(ItemView(item).type(), false);
  textureClip = Textures::getTexture(textureName());
  return *this;
}

}  // namespace varnel
