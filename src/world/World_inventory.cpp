// The player's inventory slots, worn armour and selected item, kept in the World.
#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_inventory_detail {

// A slot that holds no item value reads as the empty item.
ItemView slotOrEmpty(const Dyn& list, int32_t slot) {
  Dyn item = list.get(slot);
  return ItemView(item.isNull() ? ItemView::emptyItem() : item);
}

// Selectable slots run from 0 to 8; set_selectedInventoryItem turns a 9 or a -1 into 0.
constexpr int32_t HOTBAR_SLOTS = 9;

}  // namespace world_inventory_detail

using world_inventory_detail::slotOrEmpty;

// Reads the slot back from the list, so callers must store their change before calling it. Without
// a listener it does nothing.
void World::reportSlotChange(int32_t slot) {
  if (listener_) listener_->inventorySlotChanged(slot, inventoryList.get(slot), slot == selectedInventoryItem);
}

void World::setInventoryItem(int32_t slot, Dyn item) {
  inventoryList.set(slot, std::move(item));
  reportSlotChange(slot);
}

// The view writes into the record that the list holds, so the slot changes without a second set. A
// new type is reported like a new item; the count and damage setters below report nothing.
void World::setInventoryItemType(int32_t slot, std::string_view type) {
  ItemView(inventoryItem(slot)).setType(type);
  reportSlotChange(slot);
}

void World::setInventoryItemCount(int32_t slot, int32_t count) { ItemView(inventoryItem(slot)).setCount(count); }

void World::setInventoryItemDamage(int32_t slot, int32_t damage) { ItemView(inventoryItem(slot)).setDamage(damage); }

// Adds to the damage already there, with no upper limit: the item is neither broken nor removed
// here.
void World::inflictInventoryItemDamage(int32_t slot, int32_t amount) {
  ItemView item(inventoryItem(slot));
  item.setDamage(item.damage() + amount);
}

void World::reduceInventoryItemCount(int32_t slot, int32_t by) {
  ItemView item(inventoryItem(slot));
  // A count of 5 reduced by 2 stays as 3; reduced by 5 or more, the whole stack gives way to the
  // empty item.
  int32_t left = item.count() - by;
  if (left > 0) {
    item.setCount(left);
    return;
  }
  inventoryList.set(slot, ItemView::emptyItem());
  // Only the selected slot running out is reported; another slot empties silently.
  if (listener_ && slot == selectedInventoryItem) listener_->heldItemChanged(inventoryList.get(slot));
}

Dyn World::getInventoryItemType(int32_t slot) const { return slotOrEmpty(inventoryList, slot).typeValue(); }

int32_t World::getInventoryItemCount(int32_t slot) const { return slotOrEmpty(inventoryList, slot).count(); }

int32_t World::getInventoryItemDamage(int32_t slot) const { return slotOrEmpty(inventoryList, slot).damage(); }

Dyn World::getInventoryItemExtras(int32_t slot) const { return slotOrEmpty(inventoryList, slot).extras(); }

// Fills a null slot with a stored empty item, so that what the setters write lands in the list.
// The const getters read a null slot as empty and leave it null.
Dyn World::inventoryItem(int32_t slot) {
  Dyn item = inventoryList.get(slot);
  if (item.isNull()) {
    item = ItemView::emptyItem();
    inventoryList.set(slot, item);
  }
  return item;
}

Dyn World::armorsAsItem(int32_t slot) const {
  Dyn piece = armors.get(slot);
  if (piece.isNull()) return ItemView::emptyItem();
  return ArmorView(piece).asItem();
}

int32_t World::set_selectedInventoryItem(int32_t slot) {
  // A saved selection comes here unchecked from edited or imported worlds: only a hotbar slot
  // can be held.
  if (slot < 0 || slot >= world_inventory_detail::HOTBAR_SLOTS) slot = 0;
  // Runs before the field changes: the listener gets the new slot's item while
  // selectedInventoryItem still names the old slot. Selecting the same slot again reports nothing.
  if (listener_ && slot != selectedInventoryItem) listener_->heldItemChanged(inventoryList.get(slot));
  selectedInventoryItem = slot;
  return slot;
}

std::string World::get_selectedInventoryItemType() const {
  Dyn type = ItemView(inventoryList.get(selectedInventoryItem)).typeValue();
  return type.isNull() ? std::string("air") : ItemView::text(type);
}

bool World::get_selectedInventoryTool() const {
  Dyn tool = BlockData::get(get_selectedInventoryItemType(), BlockProp::TOOL);
  return tool.isBool() ? tool.asBool() : tool.asFloat() != 0;
}

Dyn World::get_selectedInventoryItemExtra() const {
  Dyn extras = ItemView(inventoryList.get(selectedInventoryItem)).extrasRecord();
  // This fallback record is not attached to the item, so anything written to it is lost.
  return extras.isNull() ? Dyn::record() : extras;
}

}  // namespace varnel
