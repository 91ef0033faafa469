// Item values: making them, the emptiness test, and how two extras records compare.
#include "app/Game.hpp"
#include "items/ItemView.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_items_detail {

// Null or the empty text.
bool isBlank(const Dyn& v) { return v.isNull() || (v.isString() && v.asString().empty()); }
bool isSequence(const Dyn& v) { return v.isArray() || v.isList(); }
bool isNested(const Dyn& v) { return v.isKeyed() || isSequence(v); }
// An empty record or an empty array, which compares equal to a blank value.
bool isHollow(const Dyn& v) { return isNested(v) && v.size() == 0; }

}  // namespace game_items_detail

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

bool Game::deepCompare(const Dyn& a, const Dyn& b) {
  using namespace game_items_detail;
  if (isBlank(a)) return isBlank(b) || isHollow(b);
  if (isBlank(b)) return isHollow(a);
  if (!isNested(a)) return !isNested(b) && looselyEqual(a, b);
  if (!isNested(b)) return false;
  if (a.isKeyed() && b.isKeyed()) {
    for (const std::string& key : a.keys())
      if (!deepCompare(a.get(key), b.get(key))) return false;
    for (const std::string& key : b.keys())
      if (!deepCompare(a.get(key), b.get(key))) return false;
    return true;
  }
  if (isSequence(a) && isSequence(b)) {
    auto length = [](const Dyn& v) { return static_cast<int32_t>(v.size()); };
    for (int32_t i = 0; i < length(a); ++i)
      if (!deepCompare(a.get(i), b.get(i))) return false;
    for (int32_t i = 0; i < length(b); ++i)
      if (!deepCompare(a.get(i), b.get(i))) return false;
    return true;
  }
  return false;  // a record against an array
}

bool Game::sameExtras(const Dyn& a, const Dyn& b) { return deepCompare(a, b); }

bool Game::emptyPotion(const Dyn& kind) {
  if (kind.isNull()) return true;
  std::string name = ItemView::text(kind);
  return name.empty() || name == "undefined" || name == ItemExtra::EMPTY_BOTTLE;
}

// For now nothing depends on the selected item; the item slot issue builds what does.
void Game::updateSelectedInventoryItemStuff(bool) {}

}  // namespace varnel
