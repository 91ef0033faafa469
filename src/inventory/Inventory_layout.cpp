// The layout pass of the inventory screen: on every switch to a frame other than the closed one,
// the pictures that frame needs (each made once and kept), the table of its slot positions, new
// slots for that table bound to the stores they show, and the dragger (made once, kept with
// whatever it holds).
#include <string>
#include <utility>
#include <vector>

#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Item.hpp"
#include "renderers/Textures.hpp"
#include "shader/OverlayBlend.hpp"
#include "ui/Fonts.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Ref;

namespace inventory_layout_detail {

// Every slot of the screen: a hit square of 33.4 pixels against the grid's 34-pixel steps.
constexpr double SLOT_SIZE = 1.67169;
// Item units to scene pixels, as the slots draw their items.
constexpr double ITEM_SCALE = 17.5067175;

constexpr int32_t BACKGROUND_LAYER = 15;
constexpr int32_t PICTURE_LAYER = 16;
constexpr int32_t SLOTS_LAYER = 17;
constexpr int32_t TRASH_ICON_LAYER = 18;
constexpr int32_t TOOLTIP_LAYER = 55;
// The library's panel pieces are drawn 1.700592 times their sheet size; its search box and text
// lie over the slots.
constexpr double LIBRARY_SCALE = 1.700592;
constexpr int32_t SEARCH_LAYER = 19;
constexpr int32_t SEARCH_LENGTH = 16;

bool showsPlayerInventory(int32_t frame) {
  switch (frame) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 10:
    case 11:
    case 13:
    case 14:
      return true;
    default:
      return false;
  }
}

bool showsTrash(int32_t frame) { return frame == 9 || showsPlayerInventory(frame); }

Ref<quorant::QuadPoolEntity> tintedPool(const char* image, int32_t layer) {
  Ref<quorant::QuadPoolEntity> pool = Textures::makeTintedPool(quorant::AssetManager::getImage(image));
  pool->layer = layer;
  return pool;
}

Ref<quorant::QuadPoolEntity> countPool(const Ref<quorant::Image>& digits, int32_t layer) {
  auto pool = quorant::makeRef<quorant::QuadPoolEntity>(digits);
  pool->isTransparent = true;
  pool->layer = layer;
  return pool;
}

Ref<quorant::QuadPoolEntity> itemPool(int32_t layer) {
  Ref<quorant::QuadPoolEntity> pool = Textures::makeAtlasPool();
  pool->transform.reset().scale2D(ITEM_SCALE);
  pool->layer = layer;
  return pool;
}

}  // namespace inventory_layout_detail

Ref<quorant::Entity> Inventory::pictureOf(const char* image, int32_t layer) {
  Ref<quorant::Image> picture = quorant::AssetManager::getImage(image);
  // Every image is loaded before a world opens; without one the field stays empty and is skipped.
  if (!picture) return nullptr;
  Ref<quorant::Entity> entity = picture->toEntity();
  entity->isTransparent = true;
  entity->layer = layer;
  return entity;
}

void Inventory::prepareRenderer(int32_t frame) {
  using namespace inventory_layout_detail;
  if (frame == 1) return;
  makeSharedEntities();
  if (frame == 2) makeInventoryFrameEntities();
  if (frame == 3) makeCraftingTableEntity();
  if (frame == 4) makeFurnaceEntities();
  if (frame == 5) makeChestEntity();
  if (frame == 11) makeDispenserEntity();
  if (frame == 14) makeBrewingEntities();
  if (frame == 9) makeLibraryEntities();
  if (frame == 7) layoutJFrame();
  if (frame == 8) layoutSignFrame();
  if (frame == 12) layoutChatFrame();
  if (frame == 10) makeEnchantingEntities();
  if (frame == 13) makeAnvilEntities();
  if (showsTrash(frame)) makeTrashEntities();
  makeSlotPools();
  slotPositions.emplace();
  if (showsPlayerInventory(frame)) addPlayerInventoryTable();
  if (showsTrash(frame) && world.gamemode == 1) addTrashTable();
  if (frame == 2) addInventoryFrameTable();
  if (frame == 3) addCraftingTableTable();
  if (frame == 4) addFurnaceTable();
  if (frame == 5) addChestTable();
  if (frame == 11) addDispenserTable();
  if (frame == 14) addBrewingTable();
  if (frame == 9) addLibraryTable();
  if (frame == 10) addEnchantingTable();
  if (frame == 13) addAnvilTable();
  rebuildSlots();
}

// [SECTION] pictures

void Inventory::makeSharedEntities() {
  using namespace inventory_layout_detail;
  if (!tooltipEntity) {
    tooltipEntity = tintedPool("ui", TOOLTIP_LAYER);
    tooltipEntity->customBlendFunc = shader::OVERLAY_BLEND;
  }
  if (!backgroundEntity) {
    backgroundEntity = tintedPool("ui", BACKGROUND_LAYER);
    backgroundEntity->customBlendFunc = shader::OVERLAY_BLEND;
    place("backgroundEntity");
  }
  if (!inventoryEntity) {
    inventoryEntity = pictureOf("inventory", PICTURE_LAYER);
    place("inventoryEntity");
  }
}

void Inventory::makeInventoryFrameEntities() {
  using namespace inventory_layout_detail;
  if (!inventoryArmorEntity) {
    inventoryArmorEntity = tintedPool("inventory_armor", PICTURE_LAYER);
    // The strip, then the outlines of cap, shirt, pants and shoes behind the four slots.
    struct Quad {
      double x, y, cx, cy, cw, ch, grow;
    };
    static constexpr Quad QUADS[] = {{0, 0, 0, 0, 81, 22, 1},
                                     {5, 6, 16, 22, 8, 6, 1.3},
                                     {25, 6, 0, 22, 8, 8, 1.3},
                                     {45, 6, 8, 22, 8, 8, 1.3},
                                     {65, 9, 24, 22, 12, 4, 1}};
    for (int32_t i = 0; i < 5; ++i) {
      const Quad& q = QUADS[i];
      inventoryArmorEntity->updateQuad(i, quorant::Vector3(q.x, q.y, 0), quorant::Point(q.cx, q.cy),
                                       quorant::Point(q.cw, q.ch), quorant::Point(q.cw, q.ch).multiply(q.grow));
    }
    place("inventoryArmorEntity");
  }
  if (!inventoryCraftingEntity) {
    inventoryCraftingEntity = pictureOf("inventory_crafting", PICTURE_LAYER);
    place("inventoryCraftingEntity");
  }
}

void Inventory::makeCraftingTableEntity() {
  using namespace inventory_layout_detail;
  if (inventoryCraftingTableEntity) return;
  inventoryCraftingTableEntity = pictureOf("inventory_craftingtable", PICTURE_LAYER);
  place("inventoryCraftingTableEntity");
}

// The library's six pictures, made on its first layout and kept, whatever tab or search the
// player leaves it in: the panel with the hotbar strip and the tabs (tab 0 in front), an empty
// pool for its buttons, the tab icons, the search icon, and the search text with its field.
void Inventory::makeLibraryEntities() {
  using namespace inventory_layout_detail;
  using quorant::Point;
  using quorant::Vector3;
  if (inventoryCreativeEntity) return;
  inventoryCreativeEntity = tintedPool("inventory_creative", PICTURE_LAYER);
  inventoryCreativeEntity->updateQuad(0, Vector3(-154, -105, 0), Point(0, 0), Point(181, 102),
                                      Point(181, 102).multiply(LIBRARY_SCALE));
  inventoryCreativeEntity->updateQuad(1, Vector3(-154, 114, 0), Point(0, 103), Point(181, 22),
                                      Point(181, 22).multiply(LIBRARY_SCALE));
  for (int32_t i = 0; i < static_cast<int32_t>(creativeItems.size()); ++i) drawTab(i, i == 0);
  place("inventoryCreativeEntity");
  inventoryCreativeButtonsEntity = tintedPool("ui", PICTURE_LAYER);
  inventoryCreativeItemsEntity = itemPool(TRASH_ICON_LAYER);
  place("inventoryCreativeItemsEntity");
  // The icons land 8 pixels right of and 9 below their tab's corner; the Item objects go, their
  // quads stay in the pool.
  for (int32_t i = 0; i < static_cast<int32_t>(creativeItems.size()); ++i)
    quorant::makeRef<Item>(inventoryCreativeItemsEntity,
                           (-146 + static_cast<double>(20 * i) * LIBRARY_SCALE) / ITEM_SCALE, -126 / ITEM_SCALE,
                           &game.access, creativeItems[static_cast<size_t>(i)].icon());
  currentItems = CreativeList::ofTab(creativeItems[static_cast<size_t>(tab)]);
  inventoryCreativeSearchEntity = tintedPool("inventory_creative", SEARCH_LAYER);
  inventoryCreativeSearchEntity->updateQuad(0, Vector3(122, -135, 0), Point(135, 126), Point(16, 15),
                                            Point(16, 15).multiply(2));
  place("inventoryCreativeSearchEntity");
  inventoryCreativeSearchText = quorant::makeRef<quorant::BitmapFontEntity>(
      Fonts::get_volter(), "", quorant::Color::black, quorant::TextAlignment::LEFT);
  inventoryCreativeSearchText->layer = SEARCH_LAYER + 1;
  inventoryCreativeSearchInput =
      std::make_unique<quorant::InputField>(inventoryCreativeSearchText, Point(82, Fonts::get_volter()->height));
  inventoryCreativeSearchInput->set_maxLength(SEARCH_LENGTH);
  place("inventoryCreativeSearchInput");
}

void Inventory::makeTrashEntities() {
  using namespace inventory_layout_detail;
  if (inventoryTrashEntity) return;
  inventoryTrashEntity = pictureOf("inventory_single", PICTURE_LAYER);
  place("inventoryTrashEntity");
  inventoryTrashIcon = pictureOf("trash_bin", TRASH_ICON_LAYER);
  place("inventoryTrashIcon");
}

void Inventory::makeSlotPools() {
  using namespace inventory_layout_detail;
  if (itemsEntity) return;
  slotsEntity = tintedPool("ui", SLOTS_LAYER);
  itemsEntity = itemPool(SLOTS_LAYER + 1);
  itemNumbersEntity = countPool(countDigits, SLOTS_LAYER + 2);
}

// [SECTION] slot tables

void Inventory::addPlayerInventoryTable() {
  Inventory* self = this;
  for (int32_t n = 0; n < 45; ++n) {
    const int32_t row = n / 9;
    const int32_t y = row == 0 ? 132 : -11 + 34 * (row - 1);
    (*slotPositions)["i" + std::to_string(n + 1)] = {n, -134 + 34 * (n % 9), y,
                                                     [self, n] { return self->world.inventoryItem(n); }};
  }
}

// The hotbar and the 45 places of the page; the rows are not evenly spaced.
void Inventory::addLibraryTable() {
  Inventory* self = this;
  static constexpr int32_t ROWS[] = {-87, -53, -18, 15, 49};
  SlotPositions& table = *slotPositions;
  for (int32_t k = 0; k < 9; ++k)
    table["i" + std::to_string(k + 1)] = {k, -134 + 34 * k, 132, [self, k] { return self->world.inventoryItem(k); }};
  for (int32_t n = 0; n < PAGE_SIZE; ++n)
    table["p" + std::to_string(n + 1)] = {n, -134 + 34 * (n % 9), ROWS[n / 9],
                                          [self, n] { return self->getCreativeItem(n); }};
}

void Inventory::addTrashTable() { (*slotPositions)["trashItem"] = {0, 190, 133, nullptr}; }

void Inventory::addInventoryFrameTable() {
  Inventory* self = this;
  // The armour steps are 32, 33 and 32: the icons of the strip lie under them.
  static constexpr int32_t ARMOR_X[] = {-121, -89, -56, -24};
  for (int32_t n = 0; n < 4; ++n)
    (*slotPositions)["a" + std::to_string(n + 1)] = {n, ARMOR_X[n], -100,
                                                     [self, n] { return self->world.armorsAsItem(n); }};
  SlotPositions& table = *slotPositions;
  table["c1"] = {0, 30, -112, nullptr};
  table["c2"] = {1, 64, -112, nullptr};
  table["c3"] = {2, 30, -78, nullptr};
  table["c4"] = {3, 64, -78, nullptr};
  table["output"] = {0, 107, -95, nullptr};
  setCraftingGrid(2);
}

void Inventory::addCraftingTableTable() {
  // Columns 33 apart, rows 35 and then 34 apart.
  static constexpr int32_t COLUMNS[] = {-31, 2, 35};
  static constexpr int32_t ROWS[] = {-134, -99, -65};
  for (int32_t n = 0; n < 9; ++n)
    (*slotPositions)["c" + std::to_string(n + 1)] = {n, COLUMNS[n % 3], ROWS[n / 3], nullptr};
  (*slotPositions)["output"] = {0, 79, -100, nullptr};
  setCraftingGrid(3);
}

// [SECTION] the slots

void Inventory::rebuildSlots() {
  using namespace inventory_layout_detail;
  // Every slot but the dragger goes, and what an unbound one held with it: closing a frame hands
  // that back before it switches.
  for (auto it = inventorySlots.begin(); it != inventorySlots.end();) {
    if (it->second->name == "dragger") {
      ++it;
      continue;
    }
    it->second->remove();
    it = inventorySlots.erase(it);
  }
  // Without a scene the slots sit against a scene of no size until the resize that follows one.
  const double w = game.scene ? game.scene->get_width() : 0, h = game.scene ? game.scene->get_height() : 0;
  for (const auto& [name, record] : *slotPositions) {
    auto made = quorant::makeRef<ItemSlot>(slotsEntity, itemsEntity, itemNumbersEntity, w / 2 + record.x - 2,
                                           h / 2 - 7 + record.y, SLOT_SIZE, &game, &world, Dyn(), record.data);
    made->number = record.number;
    made->name = name;
    inventorySlots[name] = made;
  }
  if (draggerItemEntity) return;
  draggerItemEntity = itemPool(SLOTS_LAYER + 4);
  draggerItemNumberEntity = countPool(countDigits, SLOTS_LAYER + 5);
  draggerSlotEntity = tintedPool("ui", SLOTS_LAYER + 3);
  auto dragger = quorant::makeRef<ItemSlot>(draggerSlotEntity, draggerItemEntity, draggerItemNumberEntity, -100, -100,
                                            SLOT_SIZE, &game, &world, ItemView::emptyItem(), nullptr);
  dragger->name = "dragger";
  inventorySlots["dragger"] = dragger;
}

}  // namespace varnel
