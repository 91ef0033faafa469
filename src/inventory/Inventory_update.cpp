// The inventory screen's work for one frame: a switch a button asked for, the open frame's slots,
// titles and pictures, and the tooltip of the item under the pointer (also for the hotbar while
// the screen is closed).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Point;

namespace inventory_update_detail {

constexpr int32_t TEXT_LAYER = 16;
constexpr int32_t TOOLTIP_TEXT_LAYER = 56;
constexpr double TITLE_SCALE = 1.7;
constexpr double TITLE_BLEED = 0.7;
// A frame's block stays in use up to 5 blocks away.
constexpr double REACH_SQUARED = 25;

// The frame's caption, black, at the title size.
void title(quorant::Scene& scene, const char* key, const char* text, Point at) {
  auto entity = TextCache::get(key, text, at, Fonts::get_volter(), quorant::Color::black, TITLE_SCALE,
                               quorant::TextAlignment::LEFT, TITLE_BLEED);
  entity->layer = TEXT_LAYER;
  scene.draw(entity);
}

}  // namespace inventory_update_detail

bool Inventory::update() {
  if (gotoAtStartOfFrame >= 1) {
    // This switch skips the close rule; the 2 x 2 grid's slots would go with what they hold,
    // so the inventory frame hands them back first, as closing it does. The item on the pointer
    // stays there.
    if (currentFrame == 2)
      for (const char* cell : {"c1", "c2", "c3", "c4"}) dropSlot(cell, world.worldX, world.worldY);
    gotoAndStop(gotoAtStartOfFrame);
    gotoAtStartOfFrame = -1;
  }
  bool open = true;
  if (currentFrame == 2) open = updateInventoryFrame();
  if (currentFrame == 3) open = updateCraftingFrame();
  if (open) drawTooltip();
  return false;
}

// [SECTION] what the frames share

void Inventory::slotPass() {
  // A slot's handling may switch frames and so replace the slots: the pass holds its own
  // references and skips a slot that is no longer the screen's.
  std::vector<quorant::Ref<ItemSlot>> snapshot;
  snapshot.reserve(inventorySlots.size());
  for (const auto& [name, s] : inventorySlots) snapshot.push_back(s);
  for (const quorant::Ref<ItemSlot>& s : snapshot) {
    auto it = inventorySlots.find(s->name);
    if (it == inventorySlots.end() || it->second.get() != s.get()) continue;
    s->refetchItem();
    s->checkInteraction();
  }
}

bool Inventory::blockStillThere(std::string_view id) {
  const int32_t x = CellCoords::floor(craftCoords[0]);
  const int32_t y = CellCoords::floor(craftCoords[1]);
  const double dx = craftCoords[0] - world.worldX, dy = -craftCoords[1] - world.worldY;
  if (world.getFG(x, y) != id || dx * dx + dy * dy > inventory_update_detail::REACH_SQUARED) {
    requestClose();
    return false;
  }
  return true;
}

void Inventory::queue(const quorant::Ref<quorant::Entity>& entity) {
  if (entity) game.scene->draw(entity);
}

void Inventory::queueSlotPools() {
  for (const auto* pool : {&slotsEntity, &itemsEntity, &itemNumbersEntity, &draggerSlotEntity, &draggerItemEntity,
                           &draggerItemNumberEntity})
    if (*pool) game.scene->draw(*pool);
}

// [SECTION] the inventory and the crafting table

bool Inventory::updateInventoryFrame() {
  using namespace inventory_update_detail;
  slotPass();
  quorant::Scene& scene = *game.scene;
  const double w = scene.get_width(), h = scene.get_height();
  title(scene, "inventoryTitleInventory", "Inventory", Point(w / 2 - 152, h / 2 - 7 - 46));
  title(scene, "inventoryTitleArmor", "Armor", Point(w / 2 - 137, h / 2 - 7 - 135));
  title(scene, "inventoryTitleCrafting", "Crafting", Point(w / 2 + 10 + 3, h / 2 - 7 - 150 + 2));
  const bool creative = world.gamemode == 1;
  if (creative && inventoryCreativeButtonsEntity) {
    inventoryCreativeButtonsEntity->clearPool();
    Inventory* self = this;
    const bool held = Main::addSimpleButton("switch", *inventoryCreativeButtonsEntity, static_cast<int32_t>(w / 2 + 10),
                                            static_cast<int32_t>(h / 2 - 7 - 169), 147, 20, 1,
                                            [self] { self->switchToLibrary(); });
    const double push = held ? 1 : 0;
    auto label = TextCache::get("inventorySwitchButtonText", "Show creative inventory",
                                Point(w / 2 + 10 + 75 + push, h / 2 - 7 - 169 + 11 + push), Fonts::get_volter(),
                                quorant::Color::white, 1.125, quorant::TextAlignment::CENTER, 1.5);
    label->layer = TEXT_LAYER;
    scene.draw(label);
    inventoryCreativeButtonsEntity->resetUnusedQuads();
  }
  queue(backgroundEntity);
  queue(inventoryEntity);
  queue(inventoryArmorEntity);
  queue(inventoryCraftingEntity);
  if (creative) {
    queue(inventoryCreativeButtonsEntity);
    queue(inventoryTrashEntity);
    queue(inventoryTrashIcon);
  }
  queueSlotPools();
  return true;
}

bool Inventory::updateCraftingFrame() {
  using namespace inventory_update_detail;
  if (!blockStillThere("craft")) return false;
  slotPass();
  quorant::Scene& scene = *game.scene;
  const double w = scene.get_width(), h = scene.get_height();
  title(scene, "inventoryTitleInventory", "Inventory", Point(w / 2 - 152, h / 2 - 7 - 46));
  title(scene, "inventoryTitleCrafting", "Crafting", Point(w / 2 - 54 + 4, h / 2 - 7 - 172 + 4));
  queue(backgroundEntity);
  queue(inventoryEntity);
  queue(inventoryCraftingTableEntity);
  if (world.gamemode == 1) {
    queue(inventoryTrashEntity);
    queue(inventoryTrashIcon);
  }
  queueSlotPools();
  return true;
}

// [SECTION] the tooltip

void Inventory::drawTooltip() {
  using namespace inventory_update_detail;
  if (!showTooltip) return;
  showTooltip = false;
  if (!tooltipEntity) makeSharedEntities();
  quorant::Scene& scene = *game.scene;
  const std::string first = tooltipText.empty() ? std::string() : tooltipText.front();
  std::string details;
  for (size_t i = 1; i < tooltipText.size(); ++i) {
    if (i > 1) details += "\n";
    details += tooltipText[i];
  }
  auto t1 = TextCache::get("tooltip1", first, Point(0, 0), Fonts::get_volter(), quorant::Color::white, 1.625,
                           quorant::TextAlignment::LEFT, 1);
  t1->layer = TOOLTIP_TEXT_LAYER;
  auto t2 = TextCache::get("tooltip2", details, Point(0, 0), Fonts::get_volter(), quorant::Color::white, 1.01,
                           quorant::TextAlignment::LEFT, 1);
  t2->layer = TOOLTIP_TEXT_LAYER;
  // In box units (the box is drawn twice as large); the details' width counts unscaled.
  const double titleHeight = 13 * t1->calculatedHeight * 0.125;
  const double e = details.empty() ? 0 : t2->calculatedHeight + 4;
  const double boxHeight = 8 + (titleHeight + e) / 2;
  const double boxWidth =
      std::max(19.0, 8 + std::max(13 * t1->calculatedWidth * 0.125, static_cast<double>(t2->calculatedWidth)) / 2);
  // The box's bottom edge on the pointer, its right edge 28 pixels right of it.
  const Point mouse = quorant::Quorant::instance ? quorant::Quorant::instance->mouse : Point();
  const Point at(mouse.x - 2 * boxWidth + 28, mouse.y - 2 * boxHeight);
  tooltipEntity->update9Slice(0, quorant::Rectangle(0, 0, boxWidth, boxHeight), quorant::Rectangle(0, 112, 19, 8),
                              quorant::Rectangle(2, 2, 1, 1));
  tooltipEntity->transform.reset().scale2D(2).translate(at.x, at.y);
  scene.draw(tooltipEntity);
  t1->transform.reset().scale2D(1.625).translate(at.x + 8, at.y + 6);
  scene.draw(t1);
  if (!details.empty()) {
    t2->transform.reset().scale2D(1.01).translate(at.x + 8, at.y + 6 + titleHeight + 2);
    scene.draw(t2);
  }
}

}  // namespace varnel
