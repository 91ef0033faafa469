// The inventory screen's work for one frame: a switch a button asked for, the open frame's slots,
// titles and pictures, and the tooltip of the item under the pointer (also for the hotbar while
// the screen is closed).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameShared.hpp"
#include "app/Main.hpp"
#include "inventory/Inventory.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/TooltipPlace.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Point;

namespace inventory_update_detail {

constexpr int32_t TEXT_LAYER = 16;
constexpr int32_t TOOLTIP_TEXT_LAYER = 56;
// A button's label one layer above the button: within a layer the scene groups its entities by
// program, which would put the text under the button's quads.
constexpr int32_t BUTTON_LABEL_LAYER = TEXT_LAYER + 1;
constexpr double TITLE_SCALE = 1.7;
constexpr double TITLE_BLEED = 0.7;
// The item library: its button labels, the tab strip (tabs 20 sheet pixels apart, drawn 1.700592
// times as large) and the hover ids of the strip and of the search tab.
constexpr double LABEL_BLEED = 1.5;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t DISABLED_LABEL = 0xFF656565;
constexpr uint32_t PAGE_NUMBER = 0xFF999999;
constexpr double TAB_STEP = 20 * 1.700592;
constexpr double TAB_HEIGHT = 19 * 1.700592;
constexpr std::string_view TABS_HOVER = "buttonTabs";
constexpr std::string_view SEARCH_HOVER = "searchTab";
constexpr int32_t ESCAPE_KEY = 27;
constexpr int32_t SPACE_KEY = 32;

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
  if (currentFrame == 4) open = updateFurnaceFrame();
  if (currentFrame == 5) open = updateChestFrame();
  if (currentFrame == 11) open = updateDispenserFrame();
  if (currentFrame == 14) open = updateBrewingFrame();
  if (currentFrame == 9) open = updateLibraryFrame();
  if (currentFrame == 7) open = updateJFrame();
  if (currentFrame == 8) open = updateSignFrame();
  if (currentFrame == 12) open = updateChatFrame();
  if (currentFrame == 10) open = updateEnchantingFrame();
  if (currentFrame == 13) open = updateAnvilFrame();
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
  if (world.getFG(x, y) != id || !inReach()) {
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
    const bool held =
        Main::addSimpleButton("switch", *inventoryCreativeButtonsEntity, static_cast<int32_t>(w / 2 + 10),
                              static_cast<int32_t>(h / 2 - 7 - 169), 147, 20, 1, [self] { self->switchToLibrary(); });
    const double push = held ? 1 : 0;
    auto label = TextCache::get("inventorySwitchButtonText", "Show creative inventory",
                                Point(w / 2 + 10 + 75 + push, h / 2 - 7 - 169 + 11 + push), Fonts::get_volter(),
                                quorant::Color::white, 1.125, quorant::TextAlignment::CENTER, 1.5);
    label->layer = BUTTON_LABEL_LAYER;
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

// [SECTION] the item library

bool Inventory::updateLibraryFrame() {
  using namespace inventory_update_detail;
  slotPass();
  quorant::Scene& scene = *game.scene;
  const double cx = scene.get_width() / 2, cy = scene.get_height() / 2 - 7;
  title(scene, "inventoryTitleCreative", "Item Library", Point(cx - 152, cy - 156));
  libraryButtons(scene, cx, cy);
  libraryTabs(cx, cy);
  librarySearch(cx, cy);
  libraryKeys();
  queue(backgroundEntity);
  queue(inventoryCreativeEntity);
  queue(inventoryCreativeButtonsEntity);
  queue(inventoryCreativeItemsEntity);
  queue(inventoryCreativeSearchEntity);
  if (inventoryCreativeSearchInput) inventoryCreativeSearchInput->update(&scene);
  // The search runs only when the text changed since the last frame.
  if (inventoryCreativeSearchText && lastSearchText != inventoryCreativeSearchText->text) {
    searchTextChange();
    lastSearchText = inventoryCreativeSearchText->text;
  }
  queue(inventoryTrashEntity);
  queue(inventoryTrashIcon);
  queueSlotPools();
  return true;
}

void Inventory::libraryButtons(quorant::Scene& scene, double cx, double cy) {
  using namespace inventory_update_detail;
  if (!inventoryCreativeButtonsEntity) return;
  quorant::QuadPoolEntity& pool = *inventoryCreativeButtonsEntity;
  pool.clearPool();
  Inventory* self = this;
  auto label = [&](const char* key, const std::string& text, Point at, uint32_t colour, double scale) {
    auto entity = TextCache::get(key, text, at, Fonts::get_volter(), quorant::Color(colour), scale,
                                 quorant::TextAlignment::CENTER, LABEL_BLEED);
    entity->layer = BUTTON_LABEL_LAYER;
    scene.draw(entity);
  };
  auto push = [](bool held) { return held ? 1.0 : 0.0; };

  const bool first = page <= 1;
  bool held = Main::addSimpleButton(
      "back", pool, static_cast<int32_t>(cx - 152), static_cast<int32_t>(cy + 72), 123, 25, 1,
      [self] { self->creativeBack(); }, first);
  label("inventoryPreviousButtonText", "Previous page", Point(cx - 152 + 61 + push(held), cy + 86 + push(held)),
        first ? DISABLED_LABEL : WHITE, 1.5);
  const bool last = page >= getPages();
  held = Main::addSimpleButton(
      "next", pool, static_cast<int32_t>(cx + 31), static_cast<int32_t>(cy + 72), 123, 25, 1,
      [self] { self->creativeForward(); }, last);
  label("inventoryNextButtonText", "Next page", Point(cx + 31 + 61 + push(held), cy + 86 + push(held)),
        last ? DISABLED_LABEL : WHITE, 1.5);
  label("inventoryPageNumber", std::to_string(page) + "/" + std::to_string(getPages()), Point(cx + 2, cy + 87),
        PAGE_NUMBER, 1.625);
  held = Main::addSimpleButton("switch", pool, static_cast<int32_t>(cx + 10), static_cast<int32_t>(cy - 169), 147, 20,
                               1, [self] { self->gotoAtStartOfFrame = 2; });
  label("inventorySwitchButtonText", "Show survival inventory",
        Point(cx + 10 + 75 + push(held), cy - 169 + 11 + push(held)), WHITE, 1.125);
  pool.resetUnusedQuads();
}

void Inventory::libraryTabs(double cx, double cy) {
  using namespace inventory_update_detail;
  Main* app = Main::Instance;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!app || !q) return;
  const quorant::Rectangle strip(cx - 154, cy - 135, static_cast<double>(creativeItems.size()) * TAB_STEP, TAB_HEIGHT);
  if (searchOpen || !strip.containsPoint(q->mouse)) {
    if (app->getUIHover() == TABS_HOVER) app->setUIHover("", false);
    return;
  }
  app->setUIHover(std::string(TABS_HOVER), false);
  if (app->getUIHover() != TABS_HOVER) return;
  q->cursor = platform::MouseCursor::POINTER;
  const int32_t last = static_cast<int32_t>(creativeItems.size()) - 1;
  const int32_t under = std::clamp(static_cast<int32_t>(std::floor((q->mouse.x - (cx - 154)) / TAB_STEP)), 0, last);
  showTooltip = true;
  tooltipText = {std::string(creativeItems[static_cast<size_t>(under)].name)};
  if (q->mouseDown() == 1) {
    app->setUIDown(true, false);
    selectTab(under);
  } else {
    app->setUIDown(false, false);
  }
}

void Inventory::librarySearch(double cx, double cy) {
  using namespace inventory_update_detail;
  Main* app = Main::Instance;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!app || !q) return;
  const quorant::Rectangle box(cx + 122, cy - 135, 32, 30);
  if (box.containsPoint(q->mouse)) {
    // A click toggles only when the hover was there on the frame before the release.
    const bool hovered = app->getUIHover() == SEARCH_HOVER;
    app->setUIHover(std::string(SEARCH_HOVER), false);
    if (app->getUIHover() == SEARCH_HOVER) {
      q->cursor = platform::MouseCursor::POINTER;
      showTooltip = true;
      tooltipText = {"Search All Items"};
      app->setUIDown(q->mouseDown() != 0, false);
      if (hovered && q->mouseUp() == 1) setSearchOpen(!searchOpen);
    }
  } else if (app->getUIHover() == SEARCH_HOVER) {
    app->setUIHover("", false);
  }
  quorant::InputField* input = inventoryCreativeSearchInput.get();
  if (searchOpen && input) focusRule(*input);
  if (input && input->get_focused() && q->keyDown(ESCAPE_KEY) == 1) setSearchOpen(false);
}

void Inventory::libraryKeys() {
  using namespace inventory_update_detail;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!q || searchOpen) return;
  const std::optional<int32_t> inventoryKey = GlobalSave::getKeyBinding("inventory");
  // The key map has no order: the letters of one frame are handled in ascending code order, each
  // opening the search anew, so the last one stays in the field.
  std::vector<int32_t> letters;
  for (const auto& [code, held] : q->isDown)
    if (code >= 'a' && code <= 'z' && q->keyDown(code) == 1 && inventoryKey != code) letters.push_back(code);
  std::sort(letters.begin(), letters.end());
  for (int32_t code : letters) {
    setSearchOpen(true);
    if (inventoryCreativeSearchInput) inventoryCreativeSearchInput->insertText(std::string(1, static_cast<char>(code)));
  }
  if (q->keyDown(SPACE_KEY) == 1) setSearchOpen(true);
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
  // The box's bottom edge on the pointer, its right edge 28 pixels right of it; within the scene
  // (a long name at the left edge, a box at the top goes below the pointer).
  const Point mouse = quorant::Quorant::instance ? quorant::Quorant::instance->mouse : Point();
  const Point at = tooltip_place::inside(Point(mouse.x - 2 * boxWidth + 28, mouse.y - 2 * boxHeight),
                                         Point(2 * boxWidth, 2 * boxHeight),
                                         Point(scene.get_width(), scene.get_height()), mouse.y);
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
