/*
 * Resolves an item's extras into either a tint colour or the ghast picture, and leaves the drawing
 * to the inherited wool code.
 */
#include "renderers/blocks/Q_Balloon.hpp"

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Balloon, "renderers.blocks.Q_Balloon");

Q_Balloon::Q_Balloon() : Q_Wool(classInfo()) {}

Q_Base& Q_Balloon::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), true);
  // Cleared first, so that an earlier item's colour cannot reach the ghast test below.
  color.clear();
  std::string_view state;
  const quorant::Dyn variant = itemVariant(item);
  takeColor(variant);
  if (color.empty() && state_values::text(variant) == "ghast") state = "ghast";
  textureClip = Textures::getTexture(textureName(), state);
  return *this;
}

}  // namespace varnel
