/*
 * Looks up two pictures in fromItem, the cart's through setTexture and the carried block's through
 * BlockData, and update writes them as quads 1 and 0, so that the cart lies over its load.
 */
#include "renderers/blocks/Q_Minecart_Block.hpp"

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Minecart_Block, "renderers.blocks.Q_Minecart_Block");

Q_Minecart_Block::Q_Minecart_Block() : Q_Base(classInfo()) {}

void Q_Minecart_Block::update() {
  if (!textureClip || !reserveQuads(2)) return;
  // Quad 0 is emptied rather than skipped, so the cart keeps index 1 and no earlier block picture
  // stays behind it.
  if (textureClipBlock)
    writeWhole(0, *textureClipBlock);
  else
    writeEmpty(0);
  writeAt(1, quorant::Vector3(destination.x - 0.5, destination.y + 0.125, destination.z), *textureClip, false,
          quorant::Point(2, 1));
}

Q_Base& Q_Minecart_Block::fromItem(const quorant::Dyn& item) {
  const std::string type = ItemView(item).type();
  setTexture(type, false);
  const quorant::Dyn block = BlockData::get(type, BlockProp::SECONDARY_TEXTURE_ID);
  textureClipBlock = Textures::getTexture(block.isString() ? std::string_view(block.asString()) : std::string_view());
  return *this;
}

}  // namespace varnel
