#include "blocks/containers/Block_EnchantmentTable.hpp"

#include "blocks/containers/ContainerBlocks.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_EnchantmentTable, "blocks.Block_EnchantmentTable");

Block_EnchantmentTable::Block_EnchantmentTable() : Block(classInfo()) {}

int32_t Block_EnchantmentTable::countBooks() const {
  if (!world) return 0;
  int32_t books = 0;
  for (int32_t cx = x - REACH; cx <= x + REACH; ++cx)
    for (int32_t cy = y; cy <= y + ROWS_ABOVE; ++cy) {
      const std::string& id = world->getFG(cx, cy);
      if (id == "books" || id == "bdbooks") ++books;
    }
  return books;
}

// A closed screen passes through the crafting frame first, which lays out the grid the
// enchanting frame is built over; an open one goes to the enchanting frame directly.
void Block_EnchantmentTable::useEvent() {
  if (!access || !world) return;
  if (access->inventoryFrame() == 1) {
    InventoryFrameRequest craft;
    craft.frame = quorant::Dyn(3);
    craft.craftCoords = BlockCell{x, y};
    access->openInventoryFrame(craft);
  }
  InventoryFrameRequest open;
  open.frame = quorant::Dyn("enchant");
  open.totalBooks = countBooks();
  open.newName = container_blocks::customName(world->states.get(x, y));
  open.craftCoords = BlockCell{x, y};
  access->openInventoryFrame(open);
}

}  // namespace varnel
