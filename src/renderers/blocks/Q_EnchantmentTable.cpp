/*
 * Draws the table in its cell and the open book above it. The book's clip is looked up on every
 * update, while the table's is held in textureClip.
 */
#include "renderers/blocks/Q_EnchantmentTable.hpp"

#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_EnchantmentTable, "renderers.blocks.Q_EnchantmentTable");

Q_EnchantmentTable::Q_EnchantmentTable() : Q_Base(classInfo()) {}

void Q_EnchantmentTable::update() {
  if (!textureClip || !reserveQuads(2)) return;
  writeWhole(0, *textureClip);
  writeAt(1, quorant::Vector3(destination.x, destination.y - 0.625, destination.z),
          Textures::getTexture("enchantment_table", "book_4"), false);
}

}  // namespace varnel
