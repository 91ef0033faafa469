// The container frames: the furnace (4) with its flame and arrow, the chest (5) for a chest
// block, the player's ender chest or a chest cart, the dispenser or dropper (11) and the brewing
// stand (14) with its fuel bar, bubbles and arrow. Each one's pictures are made on its first
// layout and kept; its slots are bound to the open container's store, which they read every frame
// and write through ItemSlot::setItem.
//
// The frames change no world data: the world's step runs the furnaces and stands, the frames only
// draw their records. Of the screen they write only the bubble counter (kept across closing, so a
// stand reopened while brewing goes on where its bubbles were).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/GameShared.hpp"
#include "crafting/BrewingRules.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellCoords.hpp"
#include "world/CellMap.hpp"
#include "world/FrameRate.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Point;
using quorant::Vector3;

namespace inventory_containers_detail {

constexpr int32_t GAUGE_LAYER = 16;
constexpr int32_t PANEL_LAYER = 16;
// The furnace panel lies over its gauges, which show through its two windows.
constexpr int32_t FURNACE_PANEL_LAYER = 17;
constexpr int32_t TITLE_LAYER = 16;

// A container stays in use up to 5 blocks away.
constexpr double REACH_SQUARED = 25;

constexpr std::string_view ENDER = "ender";
constexpr std::string_view CART = "cart";

// The furnace sheet: the panel square and the flame strip that both gauges stretch.
constexpr double FURNACE_PANEL = 62;
constexpr double STRIP_X = 63, STRIP_W = 5, STRIP_H = 62;
// The flame gauge (quad 1) fills upward from the bottom of its 7 x 14 window in eighths; the
// arrow (quad 3) fills to the right, 15 wide after 9 steps.
constexpr int32_t FLAME_QUAD = 1;
constexpr int32_t ARROW_QUAD = 3;
constexpr double FLAME_X = 8, FLAME_TOP = 24, FLAME_W = 7, FLAME_H = 14;
constexpr double FLAME_STEPS = 8;
constexpr double ARROW_X = 24, ARROW_Y = 24, ARROW_W = 15, ARROW_H = 13;
constexpr double SMELT_STEPS = FurnaceRecord::STEPS_PER_ITEM - 1;

// The brewing sheet's gauges (quads 2, 4 and 7 of the stand's pool).
constexpr int32_t FUEL_QUAD = 2;
constexpr int32_t BUBBLES_QUAD = 4;
constexpr int32_t BREW_ARROW_QUAD = 7;
constexpr double FUEL_X = -45, FUEL_Y = -105, FUEL_CLIP_X = 0, FUEL_CLIP_Y = 72, FUEL_W = 22, FUEL_H = 6;
constexpr double BUBBLES_X = -43, BUBBLES_BOTTOM = -105, BUBBLES_CLIP_X = 51, BUBBLES_CLIP_BOTTOM = 78, BUBBLES_W = 19;
constexpr double BREW_ARROW_X = 31, BREW_ARROW_Y = -141, BREW_ARROW_CLIP_X = 72, BREW_ARROW_W = 17, BREW_ARROW_H = 36;
constexpr double BUBBLE_PHASES = 6;
// One bubble cycle lasts fps x 27 / 25 frames, fraction kept.
constexpr double BUBBLE_PERIOD = 27.0 / 25.0;
constexpr double BREW_STEPS = BrewingStandRecord::STEPS_PER_BREW - 1;
constexpr double BREWS_PER_POWDER = BrewingStandRecord::BREWS_PER_POWDER;

// One quad of a pool made by index: position, clip and drawn size.
struct Cut {
  double x, y, cx, cy, cw, ch, w, h;
};

// The stand: coil, empty and full fuel bar, empty and full bubbles, pipes, empty and full arrow.
// The full pieces start empty; the frame sizes them.
constexpr Cut BREWING_CUTS[] = {
    {-76, -128, 0, 40, 32, 26, 32, 26},  {-45, -105, 0, 66, 22, 6, 22, 6},  {-45, -105, 0, 72, 0, 6, 0, 6},
    {-43, -143, 32, 40, 19, 38, 19, 38}, {-43, -143, 51, 40, 19, 0, 19, 0}, {-24, -118, 0, 0, 55, 40, 55, 40},
    {31, -141, 55, 0, 17, 36, 17, 36},   {31, -141, 72, 0, 17, 0, 17, 0},
};
static_assert(std::size(BREWING_CUTS) == 8);
// The slot frames behind input, fuel and the three bottles (the whole "inventory_single" at 35 x 35)
// and the outlines of blaze powder and the bottles (16 x 16 clips at 18 x 18).
constexpr Point BREWING_FRAMES[] = {{-13, -152}, {-108, -152}, {-56, -92}, {-14, -81}, {28, -92}};
constexpr double SLOT_FRAME = 35;
constexpr Cut BREWING_ICONS[] = {
    {-100, -144, 70, 36, 16, 16, 18, 18},
    {-48, -84, 70, 52, 16, 16, 18, 18},
    {-6, -73, 70, 52, 16, 16, 18, 18},
    {36, -84, 70, 52, 16, 16, 18, 18},
};

// The chest's slot grid: columns by their x, rows by their y ("h2" sits one pixel right of its
// column).
constexpr int32_t CHEST_COLUMNS[] = {-133, -99, -64, -30, 4, 38, 72, 106, 141};
constexpr int32_t CHEST_ROWS[] = {-137, -103, -68};
constexpr int32_t H2_X = -98;
constexpr int32_t CHEST_SLOTS = 27;
// The dispenser's 3 x 3 over the crafting table's grid.
constexpr int32_t DISPENSER_COLUMNS[] = {-31, 2, 35};
constexpr int32_t DISPENSER_ROWS[] = {-134, -99, -65};
constexpr int32_t DISPENSER_SLOTS = 9;

// A number of a record from a save: what is no finite number reads as 0.
double timer(const Dyn& v) {
  const double d = v.isNumber() ? v.asFloat() : 0;
  return std::isfinite(d) ? d : 0;
}

double unit(double fraction) { return std::clamp(fraction, 0.0, 1.0); }

// The record stored under a container's position key, or null.
Dyn recordAt(const CellMap& map, std::string_view key) {
  const std::optional<PositionKey> at = CellMap::parsePositionKey(key);
  return at ? map.get(at->x, at->y) : Dyn();
}

// Entry n of a stored list; null when there is no list or it is shorter.
Dyn entry(const Dyn& list, int32_t n) { return list.isArray() ? list.get(n) : Dyn(); }

// The tinted pool of an interface sheet at the gauges' layer.
quorant::Ref<quorant::QuadPoolEntity> sheetPool(const char* image) {
  quorant::Ref<quorant::QuadPoolEntity> pool = Textures::makeTintedPool(quorant::AssetManager::getImage(image));
  pool->isTransparent = true;
  pool->layer = GAUGE_LAYER;
  return pool;
}

void addCut(quorant::QuadPoolEntity& pool, const Cut& c) {
  pool.addQuad(Vector3(c.x, c.y, 0), Point(c.cx, c.cy), Point(c.cw, c.ch), true, Point(c.w, c.h));
}

}  // namespace inventory_containers_detail

// [SECTION] what the slots show

bool Inventory::chestIsCart() const {
  return std::string_view(chest).substr(0, inventory_containers_detail::CART.size()) ==
         inventory_containers_detail::CART;
}

Dyn Inventory::chestSlotFetchData(int32_t n) const {
  using namespace inventory_containers_detail;
  if (chest == ENDER) {
    const std::string_view owner = world.player ? std::string_view(world.player->id) : Entity_Mob_Player::PLAYER_ID;
    return world.enderChests.isKeyed() ? entry(world.enderChests.get(owner), n) : Dyn();
  }
  // A chest's key is its cell's; any other key names a chest cart.
  if (const std::optional<PositionKey> at = CellMap::parsePositionKey(chest))
    return entry(world.chests.get(at->x, at->y), n);
  return world.cartChests.isKeyed() ? entry(world.cartChests.get(chest), n) : Dyn();
}

Dyn Inventory::dispenserSlotFetchData(int32_t n) const {
  using namespace inventory_containers_detail;
  return entry(recordAt(world.states2, dispenseName), n);
}

// [SECTION] pictures and slot tables

void Inventory::makeFurnaceEntities() {
  using namespace inventory_containers_detail;
  if (inventoryFurnaceEntity) return;
  quorant::Ref<quorant::Image> sheet = quorant::AssetManager::getImage("inventory_furnace");
  if (!sheet) return;
  inventoryFurnaceEntity = sheet->toEntity(quorant::Rectangle(0, 0, FURNACE_PANEL, FURNACE_PANEL));
  inventoryFurnaceEntity->isTransparent = true;
  inventoryFurnaceEntity->layer = FURNACE_PANEL_LAYER;
  place("inventoryFurnaceEntity");

  inventoryFurnaceBarsEntity = sheetPool("inventory_furnace");
  quorant::QuadPoolEntity& bars = *inventoryFurnaceBarsEntity;
  // Black behind each window, then the gauge over it, empty until the frame sizes it.
  const std::vector<double> black(24, 0.0);
  std::vector<double> opaque;
  for (int32_t v = 0; v < 6; ++v) opaque.insert(opaque.end(), {0, 0, 0, 1});
  const quorant::QuadPoolEntity::AttribValues backing{{"color", black}, {"colorOffset", opaque}};
  const Point strip(STRIP_X, 0), stripSize(STRIP_W, STRIP_H);
  bars.updateQuad(0, Vector3(FLAME_X, FLAME_TOP, 0), strip, stripSize, Point(FLAME_W, FLAME_H), nullptr, nullptr,
                  &backing);
  bars.updateQuad(FLAME_QUAD, Vector3(FLAME_X, FLAME_TOP + FLAME_H, 0), strip, stripSize, Point(FLAME_W, 0));
  bars.updateQuad(2, Vector3(ARROW_X, ARROW_Y, 0), strip, stripSize, Point(ARROW_W, ARROW_H), nullptr, nullptr,
                  &backing);
  bars.updateQuad(ARROW_QUAD, Vector3(ARROW_X, ARROW_Y, 0), strip, stripSize, Point(0, ARROW_H));
  place("inventoryFurnaceBarsEntity");
}

void Inventory::addFurnaceTable() {
  Inventory* self = this;
  auto slotOf = [self](std::string_view key) {
    return [self, key] {
      const FurnaceRecord furnace(recordAtKey(self->world.toSmelt, self->smelter));
      return furnace.isRecord() ? furnace.item(key) : Dyn();
    };
  };
  SlotPositions& table = *slotPositions;
  table["cook"] = {0, -31, -131, slotOf(FurnaceRecord::INPUT)};
  table["fuel"] = {0, -31, -63, slotOf(FurnaceRecord::FUEL)};
  table["output2"] = {0, 38, -96, slotOf(FurnaceRecord::OUTPUT)};
}

void Inventory::makeChestEntity() {
  using namespace inventory_containers_detail;
  if (inventoryChestEntity) return;
  inventoryChestEntity = pictureOf("inventory_chest", PANEL_LAYER);
  place("inventoryChestEntity");
}

void Inventory::addChestTable() {
  using namespace inventory_containers_detail;
  Inventory* self = this;
  for (int32_t n = 0; n < CHEST_SLOTS; ++n) {
    const int32_t x = n == 1 ? H2_X : CHEST_COLUMNS[n % 9];
    (*slotPositions)["h" + std::to_string(n + 1)] = {n, x, CHEST_ROWS[n / 9],
                                                     [self, n] { return self->chestSlotFetchData(n); }};
  }
}

void Inventory::makeDispenserEntity() {
  using namespace inventory_containers_detail;
  if (inventoryDispenserEntity) return;
  quorant::Ref<quorant::Image> sheet = quorant::AssetManager::getImage("inventory_craftingtable");
  if (!sheet) return;
  // The crafting table's grid without its output box: the sheet's left square.
  const double side = sheet->height;
  inventoryDispenserEntity = sheet->toEntity(quorant::Rectangle(0, 0, side, side));
  inventoryDispenserEntity->isTransparent = true;
  inventoryDispenserEntity->layer = PANEL_LAYER;
  place("inventoryDispenserEntity");
}

void Inventory::addDispenserTable() {
  using namespace inventory_containers_detail;
  Inventory* self = this;
  for (int32_t n = 0; n < DISPENSER_SLOTS; ++n)
    (*slotPositions)["dis" + std::to_string(n + 1)] = {n, DISPENSER_COLUMNS[n % 3], DISPENSER_ROWS[n / 3],
                                                       [self, n] { return self->dispenserSlotFetchData(n); }};
}

void Inventory::makeBrewingEntities() {
  using namespace inventory_containers_detail;
  if (inventoryBrewingEntity) return;
  inventoryBrewingEntity = sheetPool("inventory_brewing");
  for (const Cut& c : BREWING_CUTS) addCut(*inventoryBrewingEntity, c);
  place("inventoryBrewingEntity");

  inventoryBrewingItemsEntity = sheetPool("inventory_single");
  quorant::Ref<quorant::Image> frame = quorant::AssetManager::getImage("inventory_single");
  const Point whole = frame ? Point(frame->width, frame->height) : Point(0, 0);
  for (const Point& at : BREWING_FRAMES)
    inventoryBrewingItemsEntity->addQuad(Vector3(at.x, at.y, 0), Point(0, 0), whole, true,
                                         Point(SLOT_FRAME, SLOT_FRAME));
  place("inventoryBrewingItemsEntity");

  auto icons = sheetPool("inventory_brewing");
  for (const Cut& c : BREWING_ICONS) addCut(*icons, c);
  inventoryBrewingIconsEntity = icons;
  place("inventoryBrewingIconsEntity");
}

void Inventory::addBrewingTable() {
  Inventory* self = this;
  auto stand = [self] { return BrewingStandRecord(recordAtKey(self->world.toBrew, self->brewer)); };
  SlotPositions& table = *slotPositions;
  table["brewFuel"] = {0, -89, -134, [stand] {
                         const BrewingStandRecord s = stand();
                         return s.isRecord() ? s.fuel() : Dyn();
                       }};
  table["brewInput"] = {0, 6, -134, [stand] {
                          const BrewingStandRecord s = stand();
                          return s.isRecord() ? s.input() : Dyn();
                        }};
  static constexpr Point BOTTLES[] = {{-37, -75}, {5, -64}, {47, -75}};
  for (int32_t n = 0; n < BrewingStandRecord::BOTTLES; ++n)
    table["brewOutput" + std::to_string(n + 1)] = {
        n, static_cast<int32_t>(BOTTLES[n].x), static_cast<int32_t>(BOTTLES[n].y), [stand, n] {
          const BrewingStandRecord s = stand();
          return s.isRecord() ? inventory_containers_detail::entry(s.bottles(), n) : Dyn();
        }};
}

Dyn Inventory::recordAtKey(const CellMap& map, std::string_view key) {
  return inventory_containers_detail::recordAt(map, key);
}

// [SECTION] the frames' steps

bool Inventory::inReach() const {
  const double dx = craftCoords[0] - world.worldX, dy = -craftCoords[1] - world.worldY;
  // A position that is no number (a cart from an edited save) is out of reach too.
  return dx * dx + dy * dy <= inventory_containers_detail::REACH_SQUARED;
}

void Inventory::frameTitles(const char* key, const std::string& title, Point at) {
  using namespace inventory_containers_detail;
  quorant::Scene& scene = *game.scene;
  auto text = [&](const char* k, std::string_view shown, Point p) {
    auto entity =
        TextCache::get(k, shown, p, Fonts::get_volter(), quorant::Color::black, 1.7, quorant::TextAlignment::LEFT, 0.7);
    entity->layer = TITLE_LAYER;
    scene.draw(entity);
  };
  text("inventoryTitleInventory", "Inventory", Point(scene.get_width() * 0.5 - 152, scene.get_height() * 0.5 - 53));
  text(key, title, at);
}

void Inventory::queueContainer(std::initializer_list<quorant::Ref<quorant::Entity>> own) {
  queue(backgroundEntity);
  queue(inventoryEntity);
  for (const quorant::Ref<quorant::Entity>& entity : own) queue(entity);
  if (world.gamemode == 1) {
    queue(inventoryTrashEntity);
    queue(inventoryTrashIcon);
  }
  queueSlotPools();
}

bool Inventory::updateFurnaceFrame() {
  using namespace inventory_containers_detail;
  if (!blockStillThere("oven")) return false;
  slotPass();
  const double w = game.scene->get_width(), h = game.scene->get_height();
  frameTitles("inventoryTitleFurnace", newName.empty() ? std::string("Furnace") : newName,
              Point(w * 0.5 - 49, h * 0.5 - 175));
  drawFurnaceGauges();
  queueContainer({inventoryFurnaceBarsEntity, inventoryFurnaceEntity});
  return true;
}

void Inventory::drawFurnaceGauges() {
  using namespace inventory_containers_detail;
  if (!inventoryFurnaceBarsEntity) return;
  // A furnace without a record shows empty gauges.
  const FurnaceRecord furnace(recordAtKey(world.toSmelt, smelter));
  double flame = 0, steps = 0;
  if (furnace.isRecord()) {
    const double total = timer(furnace.fuelTimerTotalValue());
    // The flame shrinks by eighths: full while more than seven eighths of the fuel is left.
    if (total != 0) flame = std::ceil(unit(timer(furnace.fuelTimerValue()) / total) * FLAME_STEPS) / FLAME_STEPS;
    steps = std::floor(std::clamp(timer(furnace.smeltTimerValue()), 0.0, SMELT_STEPS));
  }
  const Point strip(STRIP_X, 0), stripSize(STRIP_W, STRIP_H);
  quorant::QuadPoolEntity& bars = *inventoryFurnaceBarsEntity;
  // Both gauges stretch the whole strip over what they show.
  bars.updateQuad(FLAME_QUAD, Vector3(FLAME_X, FLAME_TOP + FLAME_H * (1 - flame), 0), strip, stripSize,
                  Point(FLAME_W, FLAME_H * flame));
  bars.updateQuad(ARROW_QUAD, Vector3(ARROW_X, ARROW_Y, 0), strip, stripSize,
                  Point(steps * ARROW_W / SMELT_STEPS, ARROW_H));
}

bool Inventory::updateChestFrame() {
  using namespace inventory_containers_detail;
  if (chestIsCart()) {
    // A chest cart: open while its record is there and in reach, its place renewed every frame.
    const Dyn cart = world.carts.isKeyed() ? world.carts.get(chest) : Dyn();
    if (cart.isKeyed()) craftCoords = {cart.get(Entity_Cart::X).asFloat(), -cart.get(Entity_Cart::Y).asFloat()};
    if (!cart.isKeyed() || !inReach()) {
      requestClose();
      return false;
    }
  } else if (!blockStillThere(chest == ENDER ? "echest" : "chest")) {
    return false;
  }
  slotPass();
  const double w = game.scene->get_width(), h = game.scene->get_height();
  const std::string title = chest == ENDER ? "Ender Chest" : newName.empty() ? "Chest" : newName;
  frameTitles("inventoryTitleChest", title, Point(w / 2 - 152, h / 2 - 7 - 172));
  queueContainer({inventoryChestEntity});
  return true;
}

bool Inventory::updateDispenserFrame() {
  const int32_t x = CellCoords::floor(craftCoords[0]), y = CellCoords::floor(craftCoords[1]);
  const std::string& id = world.getFG(x, y);
  if ((id != "dispense" && id != "dropper") || !inReach()) {
    requestClose();
    return false;
  }
  slotPass();
  const double w = game.scene->get_width(), h = game.scene->get_height();
  frameTitles("inventoryTitleDispenser", newName.empty() ? dispenserType : newName,
              Point(w / 2 - 54 + 4, h / 2 - 7 - 172 + 4));
  queueContainer({inventoryDispenserEntity});
  return true;
}

bool Inventory::updateBrewingFrame() {
  using namespace inventory_containers_detail;
  if (!blockStillThere("brew")) return false;
  slotPass();
  const double w = game.scene->get_width(), h = game.scene->get_height();
  frameTitles("inventoryTitleBrewer", newName.empty() ? std::string("Brewing") : newName,
              Point(w * 0.5 - 111, h * 0.5 - 182));
  drawBrewingGauges();
  queueContainer({inventoryBrewingIconsEntity, inventoryBrewingItemsEntity, inventoryBrewingEntity});
  return true;
}

void Inventory::drawBrewingGauges() {
  using namespace inventory_containers_detail;
  const Dyn record = recordAtKey(world.toBrew, brewer);
  const BrewingStandRecord stand(record);
  brewingBubblesPlaying = brewing_rules::brewsNow(game.tables.potionData, record);
  // The frame rate taken whole, as every frame-scaled period takes it (at least 1).
  const double period = static_cast<double>(FrameRate::whole(FrameRate::get())) * BUBBLE_PERIOD;
  if (brewingBubblesPlaying) {
    ++brewingBubblesFrame;
    if (brewingBubblesFrame > period) brewingBubblesFrame = 0;
  } else {
    brewingBubblesFrame = 0;
  }
  if (!inventoryBrewingEntity) return;
  double fuel = 0, progress = 0;
  if (stand.isRecord()) {
    fuel = unit(timer(stand.fuelUsedValue()) / BREWS_PER_POWDER);
    progress = unit(timer(stand.brewTimerValue()) / BREW_STEPS);
  }
  const double phase = period > 0 ? std::floor(brewingBubblesFrame / period * BUBBLE_PHASES) : 0;
  const bool shown = phase >= 0 && phase < static_cast<double>(brewingBubbleHeights.size());
  const double bubbles = shown ? brewingBubbleHeights[static_cast<size_t>(phase)] : 0;
  quorant::QuadPoolEntity& pool = *inventoryBrewingEntity;
  // Each at its clip's size: the fuel bar grows to the right, the bubbles rise from the bottom of
  // their column, the arrow grows downward.
  const Point fuelSize(fuel * FUEL_W, FUEL_H), bubblesSize(BUBBLES_W, bubbles),
      arrowSize(BREW_ARROW_W, BREW_ARROW_H * progress);
  pool.updateQuad(FUEL_QUAD, Vector3(FUEL_X, FUEL_Y, 0), Point(FUEL_CLIP_X, FUEL_CLIP_Y), fuelSize, fuelSize);
  pool.updateQuad(BUBBLES_QUAD, Vector3(BUBBLES_X, BUBBLES_BOTTOM - bubbles, 0),
                  Point(BUBBLES_CLIP_X, BUBBLES_CLIP_BOTTOM - bubbles), bubblesSize, bubblesSize);
  pool.updateQuad(BREW_ARROW_QUAD, Vector3(BREW_ARROW_X, BREW_ARROW_Y, 0), Point(BREW_ARROW_CLIP_X, 0), arrowSize,
                  arrowSize);
}

}  // namespace varnel
