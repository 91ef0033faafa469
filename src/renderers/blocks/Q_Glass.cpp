#include "renderers/blocks/Q_Glass.hpp"

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "ui/Colors.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Glass, "renderers.blocks.Q_Glass");

Q_Glass::Q_Glass() : Q_Base(classInfo()) {}
Q_Glass::Q_Glass(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Glass::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (variation != "stained") {
    writeWhole(0, *textureClip);
    return;
  }
  const quorant::Dyn& tint = Colors::colors.get(color);
  const auto attribs = colorValues(tint.get(Colors::KEY_R).asFloat(), tint.get(Colors::KEY_G).asFloat(),
                                   tint.get(Colors::KEY_B).asFloat(), 1);
  writeWhole(0, *textureClip, &attribs);
}

void Q_Glass::chooseColor(std::string_view type, bool isItem, const quorant::Dyn& colour) {
  variation.clear();
  if (!colour.isNull()) {
    std::string key = state_values::text(colour);
    if (Colors::colors.has(key)) {
      color = std::move(key);
      variation = "stained";
    }
  }
  setTexture(type, isItem, variation);
}

Q_Base& Q_Glass::fromBlock(const BlockState& blockState) {
  chooseColor(blockState.type.value_or(""), false, blockState.states1);
  return *this;
}

Q_Base& Q_Glass::fromItem(const quorant::Dyn& item) {
  const quorant::Dyn extras = state_values::extrasRecord(item);
  chooseColor(ItemView(item).type(), true, extras.isNull() ? quorant::Dyn() : extras.get("type"));
  return *this;
}

}  // namespace varnel
