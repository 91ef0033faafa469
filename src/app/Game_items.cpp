// Item values: making them, the emptiness test, how two extras records compare, and the refresh
// after the selection or the selected slot changed.
#include "app/Game.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

// [type, count, damage, extras] with count 1, damage 0 and a new record when not given.
Dyn Game::item(std::string_view type, std::optional<int32_t> count, Dyn damage, Dyn extras) {
  return Dyn::array(
      {Dyn(type), Dyn(count.value_or(1)), damage.isNull() ? Dyn(0) : damage, extras.isNull() ? Dyn::record() : extras});
}

Dyn Game::emptyItem() { return ItemView::emptyItem(); }

bool Game::isEmptyItem(const Dyn& item) { return ItemView::isEmptyItem(item); }

// Whether `extras` (null: an empty record) holds every key of `required` with a loosely equal
// value: numbers and booleans by value, texts by content, records and arrays only when they
// are the very same object. True when `required` is null.
bool Game::hasExtras(const Dyn& extras, const Dyn& required) {
  if (required.isNull()) return true;
  if (!required.isKeyed()) return true;  // holds no key to miss
  for (const std::string& key : required.keys())
    if (!looselyEqual(extras.get(key), required.get(key))) return false;
  return true;
}

// Equality in depth: records key by key and arrays index by index, both ways, a missing key
// or index reading as null; null, the empty text, {} and [] all equal one another; scalars by
// loose equality.
bool Game::deepCompare(const Dyn& a, const Dyn& b) { return varnel::deepCompare(a, b); }

bool Game::sameExtras(const Dyn& a, const Dyn& b) { return deepCompare(a, b); }

bool Game::emptyPotion(const Dyn& kind) { return ItemView::isEmptyPotionKind(kind); }

// Refreshes what depends on the selected item after the selection or the inventory changed.
void Game::updateSelectedInventoryItemStuff(bool refresh) {
  itemMessageChangeItem(isEmpty() ? std::string()
                                  : getItemName(world->inventoryList.get(world->selectedInventoryItem)));
  if (!refresh) return;
  // Only the hotbar cells made so far: the end of world generation calls this before the HUD
  // makes them. A copy, as a cell's handling may change the selection.
  const std::vector<quorant::Ref<ItemSlot>> cells = hud.hotbarSlots;
  for (const quorant::Ref<ItemSlot>& cell : cells)
    if (cell) cell->checkInteraction();
}

}  // namespace varnel
