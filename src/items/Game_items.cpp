// Item values: making them, the emptiness test, and how two extras records compare.
#include "app/Game.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"

namespace varnel {

using quorant::Dyn;

Dyn Game::item(std::string_view type, std::optional<int32_t> count, Dyn damage, Dyn extras) {
  return Dyn::array(
      {Dyn(type), Dyn(count.value_or(1)), damage.isNull() ? Dyn(0) : damage, extras.isNull() ? Dyn::record() : extras});
}

Dyn Game::emptyItem() { return ItemView::emptyItem(); }

bool Game::isEmptyItem(const Dyn& item) { return ItemView::isEmptyItem(item); }

bool Game::hasExtras(const Dyn& extras, const Dyn& required) {
  if (required.isNull()) return true;
  if (!required.isKeyed()) return true;  // holds no key to miss
  for (const std::string& key : required.keys())
    if (!looselyEqual(extras.get(key), required.get(key))) return false;
  return true;
}

bool Game::deepCompare(const Dyn& a, const Dyn& b) { return varnel::deepCompare(a, b); }

bool Game::sameExtras(const Dyn& a, const Dyn& b) { return deepCompare(a, b); }

bool Game::emptyPotion(const Dyn& kind) { return ItemView::isEmptyPotion(kind); }

// For now nothing depends on the selected item; the item slot issue builds what does.
void Game::updateSelectedInventoryItemStuff(bool) {}

}  // namespace varnel
