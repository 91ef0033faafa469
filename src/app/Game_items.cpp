// Item values: making them, the emptiness test, how two extras records compare, and the refresh
// after the selection or the selected slot changed.
#include <utility>

#include "app/Game.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

Dyn Game::item(std::string_view type, std::optional<int32_t> count, Dyn damage, Dyn extras) {
  return ItemView::make(type, count, std::move(damage), std::move(extras));
}

Dyn Game::emptyItem() { return ItemView::emptyItem(); }

bool Game::isEmptyItem(const Dyn& item) { return ItemView::isEmptyItem(item); }

bool Game::hasExtras(const Dyn& extras, const Dyn& required) { return holdsExtras(extras, required); }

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
