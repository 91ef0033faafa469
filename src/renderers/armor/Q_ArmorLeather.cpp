/*
 * Turns a leather item into two texture clips and a corner colour, then draws them as two quads.
 * fromItem fills that state and update only reads it, so update does nothing until textureClip is
 * set.
 */
#include "renderers/armor/Q_ArmorLeather.hpp"

#include "blockdata/Colors.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_ArmorLeather, "renderers.blocks.Q_ArmorLeather");

Q_ArmorLeather::Q_ArmorLeather() : Q_Base(classInfo()) {}
Q_ArmorLeather::Q_ArmorLeather(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_ArmorLeather::update() {
  if (!textureClip || !reserveQuads(2)) return;
  writeWhole(0, *textureClip);
  if (dyed()) {
    const quorant::QuadPoolEntity::AttribValues color{{"color", colorUV}};
    writeWhole(1, *textureClipColor, &color);
  } else {
    // Quad 1 is written even without a dye layer, at zero size, so a dye quad from an earlier
    // update does not stay visible.
    const quorant::Point at =
        textureClipColor ? quorant::Point(textureClipColor->x, textureClipColor->y) : quorant::Point(0, 0);
    entity->updateQuad(quadPositions[1], destination, at, quorant::Point(0, 0), quorant::Point(0, 0));
  }
}

Q_Base& Q_ArmorLeather::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), false);
  const quorant::Dyn extras = state_values::extrasRecord(item);
  if (!extras.isNull()) {
    const quorant::Dyn id = extras.get(ItemExtra::TYPE);
    const quorant::Dyn colour = id.isNull() ? quorant::Dyn() : Colors::colors.get(state_values::text(id));
    if (colour.isKeyed()) {
      colorUV = quorant::Mathz::repeatArray(
          std::vector<double>{colour.get(Colors::KEY_R).asFloat(), colour.get(Colors::KEY_G).asFloat(),
                              colour.get(Colors::KEY_B).asFloat(), 1},
          6, false);
    } else {
      // Zeros, not an empty vector: with a dye clip present dyed() is still true, and the dye quad
      // is drawn at full size with alpha 0.
      colorUV = quorant::Mathz::repeatArray(std::vector<double>{0, 0, 0, 0}, 6, false);
    }
  }
  textureClip = Textures::getTexture(textureName(), "base");
  textureClipColor = Textures::getTexture(textureName(), "color");
  return *this;
}

}  // namespace varnel
