// The player's inventory slots, worn armour and selected item, kept in the World.
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_inventory_detail {

// A slot that holds no item value reads as the empty item.
Dyn slotOrEmpty(const Dyn& list, int32_t slot) {
  Dyn item = list.get(slot);
  return item.isNull() ? BlockTraits::emptyItem() : item;
}

}  // namespace world_inventory_detail

using world_inventory_detail::slotOrEmpty;

void World::reportSlotChange(int32_t slot) {
  Game* game = openGame();
  if (!game || !game->isScavenger) return;
  Dyn item = inventoryList.get(slot);
  if (slot == selectedInventoryItem) ScavengerManager::packetToServer_changeHandItem(item);
  game->checkForScavengerItem(item);
}

void World::setInventoryItem(int32_t slot, Dyn item) {
  inventoryList.set(slot, std::move(item));
  reportSlotChange(slot);
}

void World::setInventoryItemType(int32_t slot, std::string_view type) {
  inventoryItem(slot).set(0, Dyn(type));
  reportSlotChange(slot);
}

void World::setInventoryItemCount(int32_t slot, int32_t count) { inventoryItem(slot).set(1, Dyn(count)); }

void World::setInventoryItemDamage(int32_t slot, int32_t damage) { inventoryItem(slot).set(2, Dyn(damage)); }

void World::inflictInventoryItemDamage(int32_t slot, int32_t amount) {
  Dyn item = inventoryItem(slot);
  item.set(2, Dyn(item.get(2).asInt() + amount));
}

void World::reduceInventoryItemCount(int32_t slot, int32_t by) {
  Dyn item = inventoryItem(slot);
  int32_t left = item.get(1).asInt() - by;
  if (left > 0) {
    item.set(1, Dyn(left));
    return;
  }
  inventoryList.set(slot, BlockTraits::emptyItem());
  Game* game = openGame();
  if (game && game->isScavenger && slot == selectedInventoryItem)
    ScavengerManager::packetToServer_changeHandItem(inventoryList.get(slot));
}

Dyn World::getInventoryItemType(int32_t slot) const { return slotOrEmpty(inventoryList, slot).get(0); }

int32_t World::getInventoryItemCount(int32_t slot) const { return slotOrEmpty(inventoryList, slot).get(1).asInt(); }

int32_t World::getInventoryItemDamage(int32_t slot) const { return slotOrEmpty(inventoryList, slot).get(2).asInt(); }

Dyn World::getInventoryItemExtras(int32_t slot) const { return slotOrEmpty(inventoryList, slot).get(3); }

Dyn World::inventoryItem(int32_t slot) {
  Dyn item = inventoryList.get(slot);
  if (item.isNull()) {
    item = BlockTraits::emptyItem();
    inventoryList.set(slot, item);
  }
  return item;
}

Dyn World::armorsAsItem(int32_t slot) const {
  Dyn piece = armors.get(slot);
  if (piece.isNull()) return BlockTraits::emptyItem();
  return Dyn::array({piece.get(0), Dyn(1), piece.get(1), piece.get(2)});
}

int32_t World::set_selectedInventoryItem(int32_t slot) {
  Game* game = openGame();
  if (game && game->isScavenger && slot != selectedInventoryItem)
    ScavengerManager::packetToServer_changeHandItem(inventoryList.get(slot));
  selectedInventoryItem = slot;
  return slot;
}

std::string World::get_selectedInventoryItemType() const {
  Dyn type = inventoryList.get(selectedInventoryItem).get(0);
  return type.isNull() ? std::string("air") : type.toString();
}

bool World::get_selectedInventoryTool() const {
  Dyn tool = BlockData::get(get_selectedInventoryItemType(), BlockProp::TOOL);
  return tool.isBool() ? tool.asBool() : tool.asFloat() != 0;
}

Dyn World::get_selectedInventoryItemExtra() const {
  Dyn extras = inventoryList.get(selectedInventoryItem).get(3);
  return extras.isKeyed() ? extras : Dyn::record();
}

}  // namespace varnel
