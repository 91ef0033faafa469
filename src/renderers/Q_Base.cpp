#include "renderers/Q_Base.hpp"

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"

namespace varnel {

// Picks texture keys, but draws no quads until the quad pools and the atlas exist.
QUORANT_REGISTER_CLASS(Q_Base, "renderers.Q_Base", false);

Q_Base::Q_Base() : quorant::Object(classInfo()) {}
Q_Base::Q_Base(const quorant::ClassInfo* cls) : quorant::Object(cls) {}

void Q_Base::update() {}
void Q_Base::destroy() { quadPositions.clear(); }
Q_Base& Q_Base::fromBlock(const BlockState&) { return *this; }

Q_Base& Q_Base::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), true);
  return *this;
}

void Q_Base::setBlockTextureID(std::string_view id, bool isItem) {
  // The item's own texture (for an item), else the texture, else the identifier.
  quorant::Dyn chosen = isItem ? BlockData::get(id, BlockProp::ITEM_TEXTURE_ID) : quorant::Dyn();
  if (chosen.isNull()) chosen = BlockData::get(id, BlockProp::TEXTURE_ID);
  if (chosen.isNull()) chosen = BlockData::get(id, BlockProp::IDENTIFIER);
  textureID = chosen;
}

}  // namespace varnel
