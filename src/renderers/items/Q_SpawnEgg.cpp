/*
 * Chooses a spawn egg's picture by the mob kind in the item's extras. The base texture name is set
 * first, because both the lookup and the fallback build on it.
 */
#include "renderers/items/Q_SpawnEgg.hpp"

#include <optional>
#include <string>

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_SpawnEgg, "renderers.blocks.Q_SpawnEgg");

Q_SpawnEgg::Q_SpawnEgg() : Q_Base(classInfo()) {}

Q_Base& Q_SpawnEgg::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), false);
  const quorant::Dyn kind = state_values::extrasRecord(item).get(ItemExtra::TYPE);
  std::optional<std::string> state;
  // An empty kind would name the plain egg's key itself.
  if (!kind.isNull()) {
    std::string text = state_values::text(kind);
    // The atlas is asked before the kind is used; a kind it lacks leaves state unset and leads to
    // the plain egg.
    if (!text.empty() && Textures::hasTexture(textureName(), text)) state = std::move(text);
  }
  textureClip = state ? Textures::getTexture(textureName(), *state) : Textures::getTexture(textureName());
  return *this;
}

}  // namespace varnel
