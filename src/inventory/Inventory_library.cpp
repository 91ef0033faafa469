// The creative item library's list: the page a slot reads, paging, the tabs, and the search over
// every entry's name.
#include <algorithm>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Point.hpp"
#include "quorant/Vector3.hpp"

namespace varnel {

namespace inventory_library_detail {

// The library sheet's pieces are drawn 1.700592 times their size: a 20-pixel tab step becomes
// 34.01184 scene pixels.
constexpr double SHEET_SCALE = 1.700592;

// Only ASCII letters change, as on the command line.
std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace inventory_library_detail

// Pages count from 1 and n from 0: with 45 places to a page, place 3 of page 2 reads entry 2 * 45
// - 45 + 3 = 48. Places past the end of the list get the empty item, which fills out a short last
// page.
quorant::Dyn Inventory::getCreativeItem(int32_t n) const {
  const int64_t index = static_cast<int64_t>(page) * PAGE_SIZE - PAGE_SIZE + n;
  if (index < 0 || index >= static_cast<int64_t>(currentItems.size())) return ItemView::emptyItem();
  return currentItems[static_cast<size_t>(index)].item(game.tables.potionData);
}

// The result is at least 1, so a search that finds nothing still has a page to show; 46 entries
// give 2.
int32_t Inventory::getPages() const { return static_cast<int32_t>(currentItems.size()) / PAGE_SIZE + 1; }

void Inventory::creativeBack() {
  if (page != 1) page -= 1;
}

void Inventory::creativeForward() {
  // This tests only for equality, so page must already lie within 1 to getPages(). Whatever swaps
  // in a shorter list has to set page back to 1.
  if (page != getPages()) page += 1;
}

void Inventory::searchTextChange() {
  using inventory_library_detail::lowerAscii;
  if (!searchOpen) return;
  const std::string q = lowerAscii(inventoryCreativeSearchText ? inventoryCreativeSearchText->text : std::string());
  // These pointers lead to the entries inside creativeItems, so its lists must not change while
  // they are in use.
  std::vector<const CreativeEntry*> found;
  for (const CreativeTab& t : creativeItems)
    for (const CreativeEntry& entry : t.items)
      if (lowerAscii(game.getItemName(entry.namingItem())).find(q) != std::string::npos) found.push_back(&entry);
  currentItems = CreativeList::ofResults(std::move(found));
  page = 1;
}

void Inventory::setSearchOpen(bool open) {
  using quorant::Point;
  // Set before the search below runs, since searchTextChange returns at once while this is false.
  searchOpen = open;
  if (inventoryCreativeSearchInput) inventoryCreativeSearchInput->set_text("");
  if (open) {
    if (inventoryCreativeSearchEntity)
      inventoryCreativeSearchEntity->updateQuad(1, quorant::Vector3(-50, -135, 0), Point(44, 126), Point(90, 16),
                                                Point(90, 16).multiply(2));
    if (inventoryCreativeSearchInput) inventoryCreativeSearchInput->set_focused(true);
    searchTextChange();
    return;
  }
  // Quad 1 is the text field, hidden by giving it no size; quad 0, the search icon, stays.
  if (inventoryCreativeSearchEntity)
    inventoryCreativeSearchEntity->updateQuad(1, quorant::Vector3(0, 0, 0), Point(0, 0), Point(0, 0), Point(0, 0));
  if (inventoryCreativeSearchInput) inventoryCreativeSearchInput->set_focused(false);
  currentItems = CreativeList::ofTab(creativeItems[static_cast<size_t>(tab)]);
  page = 1;
}

void Inventory::selectTab(int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(creativeItems.size())) return;
  // The old tab is redrawn while its index is still in tab. Choosing the current tab again still
  // leaves it drawn as selected, because that call comes last.
  drawTab(tab, false);
  tab = i;
  page = 1;
  drawTab(tab, true);
  currentItems = CreativeList::ofTab(creativeItems[static_cast<size_t>(tab)]);
}

void Inventory::drawTab(int32_t i, bool selected) {
  using inventory_library_detail::SHEET_SCALE;
  using quorant::Point;
  if (!inventoryCreativeEntity) return;
  // Quads 0 and 1 hold the panel and the hotbar strip, so tab 3 is quad 5.
  inventoryCreativeEntity->updateQuad(2 + i, quorant::Vector3(static_cast<double>(20 * i) * SHEET_SCALE - 154, -135, 0),
                                      Point(selected ? 0 : 22, 126), Point(21, 19), Point(21, 19).multiply(SHEET_SCALE));
}

}  // namespace varnel
