/*
 * Layers a tinted liquid quad under a bottle quad. fromItem looks up the colour and both clips,
 * and update draws nothing until both clips are there. The quad order matters: slot 0 is the
 * liquid and slot 1 the bottle over it.
 */
#include "renderers/items/Q_Potion.hpp"

#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Potion, "renderers.blocks.Q_Potion");

Q_Potion::Q_Potion() : Q_Base(classInfo()) {}

void Q_Potion::update() {
  if (!textureClip || !textureClipContents || !reserveQuads(2)) return;
  const quorant::Rectangle& contents = *textureClipContents;
  if (colorUV.empty()) {
    // The slot stays reserved but gets zero size, so the bottle keeps slot 1.
    entity->updateQuad(quadPositions[0], destination, quorant::Point(contents.x, contents.y), quorant::Point(0, 0),
                       quorant::Point(0, 0));
  } else {
    const quorant::QuadPoolEntity::AttribValues color{{"color", colorUV}};
    writeWhole(0, contents, &color);
  }
  writeWhole(1, *textureClip);
}

Q_Base& Q_Potion::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), false);
  splash = false;
  const quorant::Dyn extras = state_values::extrasRecord(item);
  // Without an extras record colorUV is left as it was, which on a new renderer is empty and makes
  // update collapse the liquid.
  if (!extras.isNull()) {
    const quorant::Dyn type = extras.get(ItemExtra::TYPE);
    // The table belongs to the open world; the catalogue and the menus draw potions without one.
    const PotionRecord entry(type.isNull() || !access ? quorant::Dyn() : access->potionRecord(state_values::text(type)));
    if (entry.exists() && state_values::text(type) != ItemExtra::EMPTY_BOTTLE) {
      // Four numbers repeated six times give 24, one colour for each corner.
      colorUV = quorant::Mathz::repeatArray(std::vector<double>{entry.r(), entry.g(), entry.b(), 1}, 6, false);
    } else {
      colorUV = quorant::Mathz::repeatArray(std::vector<double>{0, 0, 0, 0}, 6, false);
    }
    // The category is read apart from the table, so a splash bottle shows even with no world open.
    splash = state_values::text(extras.get(ItemExtra::CATEGORY)) == ItemExtra::SPLASH;
  }
  const std::string_view name = textureName();
  textureClip = splash ? Textures::getTexture(name, "splash") : Textures::getTexture(name);
  textureClipContents = Textures::getTexture(name, splash ? "splash_contents" : "contents");
  return *this;
}

}  // namespace varnel
