#include "inventory/Inventory.hpp"

#include "items/ItemView.hpp"

namespace varnel {

const std::map<std::string, int32_t, std::less<>> Inventory::frames = {
    {"", 1},        {"inventory", 2},  {"craft", 3},     {"smelt", 4}, {"chest", 5},
    {"control", 6}, {"j", 7},          {"sign", 8},      {"inventory1", 9}, {"enchant", 10},
    {"dispense", 11}, {"chat", 12},    {"anvil", 13},    {"brew", 14},
};

Inventory::Inventory(Game& g, World& w) : game(g), world(w) {}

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

void Inventory::doWhatYouDoWithWheatThins() {
  if (ItemSlot* output = slot("output")) output->setItem(ItemView::emptyItem());
}

void Inventory::doAnvilyThings(bool) {
  if (anvilGettingItem) return;
  anvilCanAnvil = false;
  anvilLevelsRequired = 0;
  anvilItemsToTake = 0;
  if (ItemSlot* output = slot("aoutput")) output->setItem(ItemView::emptyItem());
}

void Inventory::damageAnvilMaybe() {}

}  // namespace varnel
