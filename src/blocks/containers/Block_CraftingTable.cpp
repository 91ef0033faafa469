/*
 * Requests frame 3 with this table's cell as the crafting position; a use while the inventory
 * frame is not 1 is ignored.
 */
#include "blocks/containers/Block_CraftingTable.hpp"

#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_CraftingTable, "blocks.Block_CraftingTable");

Block_CraftingTable::Block_CraftingTable() : Block(classInfo()) {}

void Block_CraftingTable::useEvent() {
  if (!access || access->inventoryFrame() != 1) return;
  InventoryFrameRequest open;
  open.frame = quorant::Dyn(3);
  open.craftCoords = BlockCell{x, y};
  access->openInventoryFrame(open);
}

}  // namespace varnel
