#include "inventory/Inventory.hpp"

#include "app/Game.hpp"
#include "items/ItemView.hpp"

#include <string>
#include <utility>

namespace varnel {

using quorant::Dyn;

const std::map<std::string, int32_t, std::less<>> Inventory::frames = {
    {"", 1},        {"inventory", 2},  {"craft", 3},     {"smelt", 4}, {"chest", 5},
    {"control", 6}, {"j", 7},          {"sign", 8},      {"inventory1", 9}, {"enchant", 10},
    {"dispense", 11}, {"chat", 12},    {"anvil", 13},    {"brew", 14},
};

Inventory::Inventory(Game& g, World& w) : game(g), world(w) { setCraftingGrid(2); }

void Inventory::gotoAndStop(int32_t frame) { currentFrame = frame; }

void Inventory::gotoAndStop(std::string_view frame) {
  auto it = frames.find(frame);
  if (it != frames.end()) gotoAndStop(it->second);
}

void Inventory::requestClose(bool) { gotoAndStop(1); }

bool Inventory::update() { return false; }

void Inventory::resize() {}

void Inventory::unArrange(int32_t) {}

ItemSlot* Inventory::slot(std::string_view name) const {
  auto it = inventorySlots.find(name);
  return it == inventorySlots.end() ? nullptr : it->second.get();
}

void Inventory::arrange(int32_t) {}

void Inventory::setCraftingGrid(int32_t size) {
  CraftingGridShape shape = CraftingGridShape::ofSize(size);
  tableSize = shape.tableSize;
  blocks = std::move(shape.blocks);
  blocks2 = std::move(shape.blocks2);
  r = std::move(shape.r);
}

CraftingGrid Inventory::craftingGrid() const {
  CraftingGrid grid(CraftingGridShape{tableSize, blocks, blocks2, r});
  for (int32_t n : blocks)
    if (ItemSlot* cell = slot("c" + std::to_string(n)); cell && !cell->empty) grid.fill(n, cell->item->item);
  return grid;
}

void Inventory::doWhatYouDoWithWheatThins() {
  ItemSlot* output = slot("output");
  if (!output) return;
  output->setItem(ItemView::emptyItem(), true);
  const auto& table = game.tables.recipes;
  if (!table) return;
  const Dyn result = craftingGrid().match(*table);
  if (!result.isNull()) output->setItem(result, true);
}

bool Inventory::only(std::span<const int32_t> cells) const { return craftingGrid().only(cells); }

bool Inventory::containItems(std::span<const RecipeIngredient> ingredients) const {
  return craftingGrid().containItems(ingredients);
}

std::optional<Dyn> Inventory::carpet() const { return craftingGrid().carpet(); }

bool Inventory::rainbow() const { return craftingGrid().rainbow(); }

bool Inventory::rainbowCap() const { return craftingGrid().rainbowCap(); }

void Inventory::doAnvilyThings(bool) {
  if (anvilGettingItem) return;
  anvilCanAnvil = false;
  anvilLevelsRequired = 0;
  anvilItemsToTake = 0;
  if (ItemSlot* output = slot("aoutput")) output->setItem(ItemView::emptyItem());
}

void Inventory::damageAnvilMaybe() {}

}  // namespace varnel
