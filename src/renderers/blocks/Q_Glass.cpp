/*
 * Draws glass as one quad, tinted when stained. Both fromBlock and fromItem go through
 * chooseColor, which sets the variation, colour and texture together, so update can rely on them
 * agreeing.
 */
#include "renderers/blocks/Q_Glass.hpp"

#include "items/ItemView.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Glass, "renderers.blocks.Q_Glass");

Q_Glass::Q_Glass() : Q_Base(classInfo()) {}
Q_Glass::Q_Glass(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Glass::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (variation != STAINED) {
    writeWhole(0, *textureClip);
    return;
  }
  const auto attribs = tableColorValues(color);
  writeWhole(0, *textureClip, &attribs);
}

void Q_Glass::chooseColor(std::string_view type, bool isItem, const quorant::Dyn& colour) {
  // Cleared first so that a renderer used again for plain glass loses its stain; the old colour
  // may remain, as it is not read then.
  variation.clear();
  if (std::optional<std::string> name = tableColorName(colour)) {
    color = std::move(*name);
    variation = STAINED;
  }
  // The variation doubles as the name of the picture within the texture.
  setTexture(type, isItem, variation);
}

Q_Base& Q_Glass::fromBlock(const BlockState& blockState) {
  chooseColor(blockState.type.value_or(""), false, blockState.states1);
  return *this;
}

Q_Base& Q_Glass::fromItem(const quorant::Dyn& item) {
  chooseColor(ItemView(item).type(), true, itemVariant(item));
  return *this;
}

}  // namespace varnel
