#include "inventory/ItemSlot.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "items/Enchantments.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "renderers/Q_Base.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellCoords.hpp"
#include "world/CellMap.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

bool ItemSlot::globallyWaitingForMouseUp = false;

void ItemSlot::resetStatics() { globallyWaitingForMouseUp = false; }
VARNEL_RESET_STATICS(ItemSlot::resetStatics);

namespace item_slot_detail {

// The open chest is the player's ender chest.
constexpr std::string_view ENDER = "ender";
constexpr int32_t CHEST_SLOTS = 27;
constexpr int32_t DISPENSER_SLOTS = 9;

// The corner of the scene's top right (the pause button) where a click throws nothing away.
constexpr double CORNER_WIDTH = 56;
constexpr double CORNER_HEIGHT = 30;
// The inventory panel's origin lies this far above the scene's centre.
constexpr double PANEL_RAISE = 7;
// The aim's free cell as the placing rule gives it: [x, y, fx, fy].
constexpr int32_t AIM_CELL_X = 0;
constexpr int32_t AIM_CELL_Y = 1;
// The engine's key codes of the digits 1 to 9 are 49 to 57.
constexpr int32_t DIGIT_ZERO_KEY = 48;

// Achievements of the results taken.
constexpr int32_t ACHIEVE_SMELT_IRON = 8;
constexpr int32_t ACHIEVE_ANVIL = 40;
// One experience level is this many points.
constexpr int64_t POINTS_PER_LEVEL = 100;

struct CraftAchievement {
  std::string_view type;
  int32_t id;
};
constexpr CraftAchievement CRAFT_ACHIEVEMENTS[] = {
    {"craft", 3}, {"WoodenPickaxe", 4}, {"StonePickaxe", 5}, {"IronPickaxe", 6}, {"oven", 7},
    {"th", 9},    {"cake", 24},         {"portalstone", 30},
};

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The creative catalogue's cells are "p1" to "p45".
bool isPaletteSlot(std::string_view name) { return startsWith(name, "p"); }

// The item with another count.
Dyn withCount(const Dyn& item, int32_t count) {
  Dyn copy = quorant::Helpers::clone(item);
  ItemView(copy).setCount(count);
  return copy;
}

// One item fewer in the slot, whatever its maximum stack: a held stack may hold more than a
// stack of its kind (3 helmets on the pointer keep 2 after one is put on).
void takeOne(ItemSlot& s) {
  const int32_t left = s.get_count() - 1;
  s.setItem(left > 0 ? withCount(s.item->item, left) : ItemView::emptyItem());
}

// The list stored in a per-position map under a position key; a container whose list is missing
// (an old or edited save) gets a new one, so the item put in is kept.
Dyn containerList(CellMap& map, std::string_view key, int32_t slots) {
  std::optional<PositionKey> at = CellMap::parsePositionKey(key);
  if (!at) return Dyn();
  Dyn list = map.get(at->x, at->y);
  if (!list.isArray()) {
    list = ItemView::emptyItems(slots);
    map.set(at->x, at->y, list);
  }
  return list;
}

// The record of a furnace or brewing stand under its position key, made when missing (the
// world's step fills in the rest).
Dyn containerRecord(CellMap& map, std::string_view key) {
  std::optional<PositionKey> at = CellMap::parsePositionKey(key);
  if (!at) return Dyn();
  Dyn record = map.get(at->x, at->y);
  if (!record.isKeyed()) {
    record = Dyn::record();
    map.set(at->x, at->y, record);
  }
  return record;
}

void setElement(const Dyn& list, int32_t index, Dyn value) {
  if (list.isArray() && index >= 0) list.set(index, std::move(value));
}

// The list of a chest cart's chest under its id in `World::cartChests`, made when the cart is
// there but its list is missing; null when the key names no cart either.
Dyn cartChestList(World& world, std::string_view cartId) {
  Dyn list = world.cartChests.get(cartId);
  if (list.isArray()) return list;
  if (!world.carts.get(cartId).isKeyed()) return Dyn();
  list = ItemView::emptyItems(CHEST_SLOTS);
  world.cartChests.set(cartId, list);
  return list;
}

// The open chest's (a cell's, a chest cart's or the player's ender chest's) and the open
// dispenser's slot lists, made when missing.
Dyn openChestList(const Inventory& screen, World& world) {
  if (screen.chest != ENDER) {
    if (CellMap::parsePositionKey(screen.chest)) return containerList(world.chests, screen.chest, CHEST_SLOTS);
    return cartChestList(world, screen.chest);
  }
  const std::string owner = world.player ? world.player->id : std::string(Entity_Mob_Player::PLAYER_ID);
  if (!world.enderChests.isKeyed()) world.enderChests = Dyn::map();
  Dyn list = world.enderChests.get(owner);
  if (!list.isArray()) {
    list = ItemView::emptyItems(CHEST_SLOTS);
    world.enderChests.set(owner, list);
  }
  return list;
}

Dyn openDispenserList(const Inventory& screen, World& world) {
  return containerList(world.states2, screen.dispenseName, DISPENSER_SLOTS);
}

// The potion kind of an item: the extras' "type" as text ("" without extras or key).
Dyn potionKind(const ItemView& item) { return Dyn(ItemView::text(item.extra(ItemExtra::TYPE))); }

}  // namespace item_slot_detail

// [SECTION] construction and place

double ItemSlot::toItemUnits(double pixel) { return ((pixel - 1) * 0.0625 - 0.5) / 1.09416984375; }

ItemSlot::ItemSlot(quorant::Ref<quorant::QuadPoolEntity> slotPool, quorant::Ref<quorant::QuadPoolEntity> itemPool,
                   quorant::Ref<quorant::QuadPoolEntity> countPool, double px, double py, double scale, GameShared* g,
                   World* w, const Dyn& value, Fetch fetch) {
  item = quorant::makeRef<Item>(std::move(itemPool), toItemUnits(px), toItemUnits(py), g ? &g->access : nullptr, value);
  if (item->renderer) item->renderer->update();
  collisionBounds = quorant::Rectangle(px - scale * 10, py - scale * 10, scale * 20, scale * 20);
  const Dyn shown = value.isNull() ? ItemView::emptyItem() : value;
  const ItemView view(shown);
  empty = !(view.count() > 0 && view.type() != "air");
  slotEntity = std::move(slotPool);
  countEntity = std::move(countPool);
  size = scale;
  set_x(px);
  set_y(py);
  game = g;
  world = w;
  itemFetch = std::move(fetch);
  render();
}

double ItemSlot::set_x(double v) {
  x = v;
  item->set_x(toItemUnits(v));
  collisionBounds.x = v - size * 20 * 0.5;
  render();
  return v;
}

double ItemSlot::set_y(double v) {
  y = v;
  item->set_y(toItemUnits(v));
  collisionBounds.y = v - size * 20 * 0.5;
  render();
  return v;
}

bool ItemSlot::set_hovering(bool v) {
  if (v != hovering) {
    hovering = v;
    render();
  }
  return hovering;
}

ItemSlot* ItemSlot::sibling(std::string_view other) const {
  if (!game || !game->inventario) return nullptr;
  return game->inventario->slot(other);
}

// [SECTION] picture

void ItemSlot::render() {
  renderSlot();
  renderDamage();
  renderCount();
}

bool ItemSlot::reserveSlotQuads() {
  if (!slotEntity) return false;
  if (slotQuads == -1) slotQuads = slotEntity->nearestConsecutiveEmpty(3, 0);
  return true;
}

bool ItemSlot::showsHoverState() const {
  return name != "output" && name != "output2" && name != "trashItem" && name != "aoutput";
}

void ItemSlot::renderSlot() {
  if (!reserveSlotQuads()) return;
  const quorant::Point clip(FRAME_CLIP, FRAME_CLIP);
  if (hovering && showsHoverState()) {
    slotEntity->updateQuad(slotQuads, quorant::Vector3(x - 11.5 * size, y - 11.5 * size + 1, 0),
                           quorant::Point(HOVERED_FRAME_X, HOVERED_FRAME_Y), clip,
                           quorant::Point(size * 23, size * 23));
    return;
  }
  const quorant::Point at =
      empty ? quorant::Point(EMPTY_FRAME_X, EMPTY_FRAME_Y) : quorant::Point(FILLED_FRAME_X, FILLED_FRAME_Y);
  slotEntity->updateQuad(slotQuads, quorant::Vector3(x - 11 * size, y - 11 * size, 0), at, clip,
                         quorant::Point(size * 22, size * 22));
}

void ItemSlot::renderDamage() {
  if (!reserveSlotQuads()) return;
  // The bar reads the wear as held, fraction and all (a repaired tool's).
  const double damage = ItemView(item->item).damageValue().asFloat();
  const std::string type = get_type();
  const int32_t width = BlockTraits::durabilityBar(type, damage);
  if (get_isTool() && !BlockData::get(type, BlockProp::LIFE).isNull() && damage > 0 && width >= 0) {
    const double f = BlockTraits::durabilityFraction(type, damage);
    const quorant::Vector3 at(x - BAR_OFFSET, y - BAR_OFFSET, 0);
    const quorant::Point pixel(PLAIN_PIXEL_X, PLAIN_PIXEL_Y);
    const auto dark = Q_Base::colorValues(0.14, 0.14, 0.14, 1);
    const auto bar = Q_Base::colorValues((1 - f) * 0.8, f, 0, 1);
    slotEntity->updateQuad(slotQuads + 1, at, pixel, quorant::Point(1, 1), quorant::Point(BAR_WIDTH, BAR_HEIGHT),
                           nullptr, nullptr, &dark);
    slotEntity->updateQuad(slotQuads + 2, at, pixel, quorant::Point(1, 1), quorant::Point(width, BAR_HEIGHT), nullptr,
                           nullptr, &bar);
    return;
  }
  for (int32_t i = 1; i <= 2; ++i)
    slotEntity->updateQuad(slotQuads + i, std::nullopt, std::nullopt, std::nullopt, quorant::Point(0, 0));
}

void ItemSlot::renderCount() {
  const int32_t count = get_count();
  if (count <= 1) {
    if (countQuad != -1 && countEntity) countEntity->removeQuad(countQuad);
    countQuad = -1;
    return;
  }
  if (!countEntity) return;
  if (countQuad == -1) countQuad = countEntity->nearestConsecutiveEmpty(1, 0);
  const int32_t cell = count - 1;
  const quorant::Point clip((cell % COUNT_CELLS_PER_ROW) * COUNT_CELL, (cell / COUNT_CELLS_PER_ROW) * COUNT_CELL);
  countEntity->updateQuad(countQuad, quorant::Vector3(x + 15 - 32 + 2, y + 1, 0), clip,
                          quorant::Point(COUNT_CELL, COUNT_CELL), quorant::Point(COUNT_CELL, COUNT_CELL));
}

void ItemSlot::remove() {
  if (slotQuads != -1) {
    for (int32_t i = 0; i < 3; ++i) slotEntity->removeQuad(slotQuads + i);
    slotQuads = -1;
  }
  if (countQuad != -1) {
    if (countEntity) countEntity->removeQuad(countQuad);
    countQuad = -1;
  }
  if (item) item->destroy();
}

// [SECTION] the item

Dyn ItemSlot::getBlockData(std::string_view property) const { return BlockData::get(get_type(), property); }

int32_t ItemSlot::getMaxStack() const { return BlockData::getMaxStack(get_type()); }

bool ItemSlot::isFullStack() const { return get_count() >= getMaxStack(); }

// [SECTION] contents

void ItemSlot::setItem(const Dyn& given, bool skipWrite) {
  Dyn value = given;
  // A count that is not a number (null, an old save's text) leaves the item as it is.
  const Dyn count = ItemView(value).countValue();
  if (value.isNull() || (count.isNumber() && count.asFloat() <= 0)) value = ItemView::emptyItem();
  if (!skipWrite) writeThrough(value);

  const ItemView view(value);
  const bool countChanged = view.countValue().isNull() || view.count() != item->get_count();
  // The wear is compared as held: a repaired tool's keeps its fraction.
  const bool damageChanged =
      view.damageValue().isNull() || view.damageValue().asFloat() != ItemView(item->item).damageValue().asFloat();
  item->set_item(value);
  const bool wasEmpty = empty;
  empty = !(view.count() > 0 && view.type() != "air");
  if (empty != wasEmpty) renderSlot();
  if (damageChanged) renderDamage();
  if (countChanged) renderCount();
  // The offers are for the item now in the slot: a bottle put in gets its bottle offer.
  if (!skipWrite && name == "enchant") layOutOffers(value);

  // The crafting output and the anvil follow their input cells, whether the change was written
  // or read from a store.
  Inventory* screen = game ? game->inventario.get() : nullptr;
  if (!screen) return;
  if (name.size() == 2 && name[0] == 'c') {
    screen->doWhatYouDoWithWheatThins();
  } else if (name == "ai1") {
    screen->doAnvilyThings(true);
  } else if (name == "ai2") {
    screen->doAnvilyThings(false);
  }
}

void ItemSlot::writeThrough(const Dyn& value) {
  using namespace item_slot_detail;
  if (name.empty()) return;
  // The store keeps a copy of its own: the giver may go on changing its value.
  auto copy = [&] { return quorant::Helpers::clone(value); };
  Inventory* screen = game ? game->inventario.get() : nullptr;
  if (name[0] == 'i') {
    if (world && number >= 0) world->setInventoryItem(number, copy());
    return;
  }
  if (name == "a1" || name == "a2" || name == "a3" || name == "a4") {
    if (!world || number < 0) return;
    const ItemView view(copy());
    if (!world->armors.isArray()) world->armors = Dyn::array();
    world->armors.set(number, Dyn::array({view.typeValue(), view.damageValue(), view.extras()}));
    if (game) game->updateArmorRenderers();
    return;
  }
  // The enchanting slot's offers are made once the slot holds the new item (setItem).
  if (name == "enchant") return;
  if (name == "dragger") {
    if (game && game->isScavenger) game->checkForScavengerItem(value);
    return;
  }
  if (!world || !screen) return;
  if (name == "fuel" || name == "cook" || name == "output2") {
    FurnaceRecord furnace(containerRecord(world->toSmelt, screen->smelter));
    if (furnace.value().isNull()) return;
    furnace.setItem(name == "fuel"   ? FurnaceRecord::FUEL
                    : name == "cook" ? FurnaceRecord::INPUT
                                     : FurnaceRecord::OUTPUT,
                    copy());
    return;
  }
  if (name == "brewFuel" || name == "brewInput") {
    BrewingStandRecord stand(containerRecord(world->toBrew, screen->brewer));
    if (stand.value().isNull()) return;
    if (name == "brewFuel")
      stand.setFuel(copy());
    else
      stand.setInput(copy());
    return;
  }
  if (startsWith(name, "brewOutput")) {
    BrewingStandRecord stand(containerRecord(world->toBrew, screen->brewer));
    if (stand.value().isNull()) return;
    if (!stand.bottles().isArray()) stand.setBottles(ItemView::emptyItems(BrewingStandRecord::BOTTLES));
    setElement(stand.bottles(), number, copy());
    const double cx = CellCoords::floor(screen->craftCoords[0]), cy = CellCoords::floor(screen->craftCoords[1]);
    if (Block* block = world->getBlock(cx, cy)) block->updateEvent();
    return;
  }
  if (name[0] == 'h') {
    setElement(openChestList(*screen, *world), number, copy());
    return;
  }
  if (startsWith(name, "dis")) setElement(openDispenserList(*screen, *world), number, copy());
}

void ItemSlot::layOutOffers(const Dyn& value) {
  Inventory* screen = game ? game->inventario.get() : nullptr;
  if (!screen) return;
  const ItemView view(value);
  if (view.count() > 0 && view.type() != "air") {
    screen->arrange(0);
    if (view.type() != "potion") {
      screen->arrange(1);
      screen->arrange(2);
    } else {
      // An empty bottle gets a single offer.
      screen->unArrange(1);
      screen->unArrange(2);
    }
    screen->bookOpen = true;
    return;
  }
  for (int32_t i = 0; i < 3; ++i) screen->unArrange(i);
  screen->bookOpen = false;
}

void ItemSlot::refetchItem() {
  if (itemFetch) {
    setItem(itemFetch(), true);
    return;
  }
  if (item->isEnchanted) item->render();
  if (item->renderer && item->renderer->hasFrameEvent) item->render();
}

int32_t ItemSlot::addCount(int32_t n) {
  const int64_t c = get_count();
  const int64_t m = getMaxStack();
  const int64_t sum = c + n;
  Dyn copy = quorant::Helpers::clone(item->item);
  if (sum > m) {
    ItemView(copy).setCount(static_cast<int32_t>(m));
    setItem(copy);
    return static_cast<int32_t>(std::min<int64_t>(sum - m, INT32_MAX));
  }
  if (sum > 0) {
    ItemView(copy).setCount(static_cast<int32_t>(sum));
    setItem(copy);
    return 0;
  }
  setItem(ItemView::emptyItem());
  return static_cast<int32_t>(std::min<int64_t>(-sum, INT32_MAX));
}

Dyn ItemSlot::splitStack() {
  const int32_t c = get_count();
  Dyn taken = quorant::Helpers::clone(item->item);
  Dyn kept = quorant::Helpers::clone(item->item);
  // ceil and floor of c / 2, for negative counts too.
  const int32_t half = c >= 0 ? c / 2 : -((-c + 1) / 2);
  ItemView(taken).setCount(c - half);
  ItemView(kept).setCount(half);
  setItem(half > 0 ? kept : ItemView::emptyItem());
  return taken;
}

void ItemSlot::swapWithSibling(std::string_view other) {
  ItemSlot* t = sibling(other);
  if (!t) return;
  Dyn theirs = quorant::Helpers::clone(t->item->item);
  t->setItem(item->item);
  setItem(theirs);
}

bool ItemSlot::isSiblingSame(std::string_view other) const {
  ItemSlot* t = sibling(other);
  if (!t) return false;
  const ItemView mine(item->item);
  const ItemView theirs(t->item->item);
  const bool sameType = (mine.typeValue().isNull() && theirs.typeValue().isNull()) || mine.type() == theirs.type();
  return sameType && get_damage() == t->get_damage() && deepCompare(get_extras(), t->get_extras());
}

bool ItemSlot::acceptsType(const Dyn& value) const {
  using item_slot_detail::endsWith;
  using item_slot_detail::startsWith;
  if (name == "output" || name == "aoutput") return false;
  if (ItemView::isEmptyItem(value)) return true;
  if (name == "output2") return false;
  const ItemView view(value);
  const std::string type = view.type();
  if (name == "a1") return endsWith(type, "Cap") || type == "jl" || type == "pk" || type == "mh";
  if (name == "a2") return endsWith(type, "Shirt");
  if (name == "a3") return endsWith(type, "Pants");
  if (name == "a4") return endsWith(type, "Shoes");
  if (name == "cook") return BlockTraits::isSet(type, BlockProp::SMELTS_INTO);
  if (name == "fuel") return BlockTraits::isSet(type, BlockProp::FUEL);
  if (name == "brewFuel") return type == "bp";
  if (name == "brewInput") return BlockTraits::brewIngredient(type);
  if (startsWith(name, "brewOutput"))
    return type == "potion" && !ItemView::isEmptyPotionKind(item_slot_detail::potionKind(view));
  if (name == "enchant") {
    // Extras stored as anything but a record count as none.
    const Dyn extras = view.extrasRecord().isNull() ? Dyn::record() : view.extrasRecord();
    if (type == "book" || (type == "potion" && ItemView::isEmptyPotionKind(item_slot_detail::potionKind(view)))) {
      return !extras.has(ItemExtra::TYPE) || ItemView::text(extras.get(ItemExtra::TYPE)) == ItemExtra::EMPTY_BOTTLE;
    }
    return BlockTraits::enchantable(type) && !enchantments::hasEnchantment(extras);
  }
  return true;
}

bool ItemSlot::acceptsOnlyOne() const {
  return name == "a1" || name == "a2" || name == "a3" || name == "a4" || name == "enchant" ||
         item_slot_detail::startsWith(name, "brewOutput");
}

// [SECTION] the pointer

bool ItemSlot::checkInteraction() {
  using namespace item_slot_detail;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!q || !game) return !mini;
  // Read once: the actions below change nothing of the buttons.
  int32_t left = q->mouseDown();
  int32_t right = q->rightMouseDown();
  if (mini) return checkHotbarSlot(left, right);
  if (name == "dragger") return checkDragger(left, right);

  set_hovering(collisionBounds.containsPoint(q->mouse));
  if (GlobalSave::touchControls) {
    left = game->mouse.rMouseD;
    right = game->mouse.mouseD;
  }
  ItemSlot* held = sibling("dragger");
  if (left == 0) waitingForLeftMouseUp = false;
  if (right == 0) waitingForRightMouseUp = false;
  if (globallyWaitingForMouseUp && left == 0) globallyWaitingForMouseUp = right != 0;
  if (!hovering || globallyWaitingForMouseUp) return true;
  if (!empty) showTooltip();
  if (world && world->gamemode == 3) return false;

  const std::optional<int32_t> quickKey = GlobalSave::getKeyBinding("altClick");
  const bool quick = quickKey && q->keyDown(*quickKey) != 0;
  // A held button acts once on each slot it enters.
  if (left == 1 || (left > 1 && !waitingForLeftMouseUp)) {
    waitingForLeftMouseUp = true;
    if (held) leftAction(*held, quick);
  } else if (right == 1 || (right > 1 && !waitingForRightMouseUp)) {
    waitingForRightMouseUp = true;
    if (held) rightAction(*held);
  } else {
    digitKeySwap();
  }
  if (!held || held->empty) q->cursor = platform::MouseCursor::DEFAULT;
  return true;
}

bool ItemSlot::checkHotbarSlot(int32_t left, int32_t right) {
  quorant::Quorant* q = quorant::Quorant::instance;
  if (!world) return false;
  if (!game->cantMove && !game->get_pawsed() && (left != 0 || right != 0) && collisionBounds.containsPoint(q->mouse)) {
    // The press is the hotbar's, not also a right click into the world.
    if (game->mouse.rMouseD > 0) game->mouse.waitTillRightMouseIsUp = true;
    if (world->selectedInventoryItem == number) return true;
    const int32_t old = world->selectedInventoryItem;
    if (hotbarRow) {
      const std::vector<quorant::Ref<ItemSlot>>& hotbar = *hotbarRow;
      if (old >= 0 && static_cast<size_t>(old) < hotbar.size() && hotbar[static_cast<size_t>(old)] &&
          hotbar[static_cast<size_t>(old)]->hovering)
        hotbar[static_cast<size_t>(old)]->set_hovering(false);
    }
    world->set_selectedInventoryItem(number);
    set_hovering(world->selectedInventoryItem == number);
    game->requestSound("tick", 0, 0);
    game->updateSelectedInventoryItemStuff(false);
    game->currentlyMining = "";
    game->currentlyMiningBlock = {-10000, -10000};
    return true;
  }
  // The highlighted cell is the selected one, not the one under the pointer.
  set_hovering(world->selectedInventoryItem == number);
  return false;
}

bool ItemSlot::checkDragger(int32_t left, int32_t right) {
  using namespace item_slot_detail;
  quorant::Quorant* q = quorant::Quorant::instance;
  if (empty) {
    set_y(-100);
    set_x(-100);
  } else {
    set_x(q->mouse.x);
    set_y(q->mouse.y);
    // The engine shows its default cursor again in every frame this is not repeated.
    q->cursor = platform::MouseCursor::HIDDEN;
  }
  if (left != 1 && right != 1) return true;
  if (ItemSlot* trash = sibling("trashItem"); trash && trash->hovering) return true;
  const double w = game->scene ? game->scene->get_width() : 0;
  const double h = game->scene ? game->scene->get_height() : 0;
  if (x >= w - CORNER_WIDTH && y <= CORNER_HEIGHT) return true;
  const quorant::Rectangle panel = game->inventario ? game->inventario->backgroundEntityRect : quorant::Rectangle();
  const double ox = w / 2, oy = h / 2 - PANEL_RAISE;
  if (x < ox + panel.get_left() || x > ox + panel.get_right() || y < oy + panel.get_top() ||
      y > oy + panel.get_bottom())
    throwHeld(left == 1);
  return true;
}

void ItemSlot::throwHeld(bool wholeStack) {
  using namespace item_slot_detail;
  if (empty || !world) return;
  // The free cell along the aim; when the aim leaves the grid there is none and the drop falls
  // at the player.
  const Dyn cell = game->getFurthestEmptyBlock2(true);
  double dropX = world->worldX, dropY = world->worldY;
  if (cell.isArray() && cell.size() >= 2) {
    dropX = cell.get(AIM_CELL_X).asFloat() + 0.5;
    dropY = -cell.get(AIM_CELL_Y).asFloat() - 0.5;
  }
  game->addDrop(get_type(), dropX, dropY, wholeStack ? get_count() : 1, Dyn(get_damage()), get_extras());
  if (wholeStack)
    setItem(ItemView::emptyItem());
  else
    takeOne(*this);
}

void ItemSlot::leftAction(ItemSlot& held, bool quick) {
  using namespace item_slot_detail;
  if (name == "trashItem") {
    held.setItem(ItemView::emptyItem());
    return;
  }
  if (isPaletteSlot(name)) {
    // The catalogue cell itself never changes.
    if (held.empty) {
      held.setItem(quorant::Helpers::clone(item->item));
      globallyWaitingForMouseUp = true;
    } else if (isSiblingSame("dragger") && held.get_count() <= getMaxStack() - get_count()) {
      held.addCount(get_count());
    } else {
      held.setItem(ItemView::emptyItem());
    }
    return;
  }
  if (name == "output") {
    if (quick) {
      if (empty) return;
      // One result per set of ingredients, until a cell runs out.
      do {
        game->addToInventoryOrDrop(get_type(), get_count(), get_damage(), get_extras());
      } while (takeCraftingItem() && !empty);
    } else if (held.empty) {
      globallyWaitingForMouseUp = true;
      held.setItem(quorant::Helpers::clone(item->item));
      takeCraftingItem();
    } else if (isSiblingSame("dragger") && held.get_count() <= getMaxStack() - get_count()) {
      held.addCount(get_count());
      takeCraftingItem();
    }
    return;
  }
  if (quick) {
    quickMove();
    return;
  }
  if (held.empty) {
    globallyWaitingForMouseUp = true;
    if (name == "output2") takeFurnaceItem();
    const bool result = !empty;
    swapWithSibling("dragger");
    if (name == "aoutput" && result) takeAnvilItem();
    return;
  }
  if (!isSiblingSame("dragger")) {
    if (!acceptsType(held.item->item)) return;
    if (acceptsOnlyOne() && held.get_count() > 1) {
      if (empty) {
        setItem(withCount(held.item->item, 1));
        takeOne(held);
      }
      return;
    }
    swapWithSibling("dragger");
    return;
  }
  if (acceptsOnlyOne()) return;
  if (acceptsType(held.item->item)) {
    // The held stack fills this slot up to a full stack.
    const int32_t rest = addCount(held.get_count());
    held.setItem(rest > 0 ? withCount(held.item->item, rest) : ItemView::emptyItem());
    return;
  }
  // An output slot: its result onto the held stack, as far as it fits. The anvil is paid only
  // when some of its result moved.
  if (name == "output2") takeFurnaceItem();
  const int32_t before = get_count();
  const int32_t rest = held.addCount(before);
  setItem(rest > 0 ? withCount(item->item, rest) : ItemView::emptyItem());
  if (name == "aoutput" && rest < before) takeAnvilItem();
}

void ItemSlot::rightAction(ItemSlot& held) {
  using namespace item_slot_detail;
  if (name == "trashItem") {
    if (held.empty) {
      globallyWaitingForMouseUp = true;
      if (world)
        for (int32_t i = 0; i < World::INVENTORY_SLOTS; ++i) world->setInventoryItem(i, ItemView::emptyItem());
    } else {
      takeOne(held);
    }
    return;
  }
  if (isPaletteSlot(name)) {
    if (held.empty) {
      // An empty catalogue cell has no stack to give.
      if (empty) return;
      globallyWaitingForMouseUp = true;
      held.setItem(quorant::Helpers::clone(item->item));
      held.addCount(held.getMaxStack());
    } else {
      takeOne(held);
    }
    return;
  }
  if (!acceptsType(held.item->item)) return;
  if (held.empty) {
    if (empty) return;
    globallyWaitingForMouseUp = true;
    if (name == "output2") takeFurnaceItem();
    if (world && world->gamemode == 1 && get_count() == 1)
      held.setItem(quorant::Helpers::clone(item->item));
    else
      held.setItem(splitStack());
    return;
  }
  // One item of the held stack at a time.
  if (empty) {
    setItem(withCount(held.item->item, 1));
    takeOne(held);
    return;
  }
  if (acceptsOnlyOne()) return;
  if (!isFullStack() && isSiblingSame("dragger")) {
    takeOne(held);
    addCount(1);
  }
}

void ItemSlot::digitKeySwap() {
  using namespace item_slot_detail;
  quorant::Quorant* q = quorant::Quorant::instance;
  for (int32_t k = 1; k <= 9; ++k) {
    const std::string target = "i" + std::to_string(k);
    if (name == target) continue;
    if (q->keyDown(DIGIT_ZERO_KEY + k) != 1) continue;
    ItemSlot* t = sibling(target);
    // A slot that holds one item (armour, enchanting, brewing outputs) never takes a whole
    // stack: the rest of it would be lost.
    const bool overfills =
        (acceptsOnlyOne() && t && t->get_count() > 1) || (t && t->acceptsOnlyOne() && get_count() > 1);
    if (t && t->acceptsType(item->item) && acceptsType(t->item->item) && !overfills) swapWithSibling(target);
    return;
  }
}

namespace quick_move_detail {

using item_slot_detail::endsWith;
using item_slot_detail::withCount;

// From the inventory onto the place of the piece worn there; false for what is not worn.
bool toArmour(ItemSlot& s, const std::string& type) {
  int32_t index = -1;
  if (endsWith(type, "Cap") || type == "jl" || type == "pk" || type == "mh") index = 0;
  if (endsWith(type, "Shirt")) index = 1;
  if (endsWith(type, "Pants")) index = 2;
  if (endsWith(type, "Shoes")) index = 3;
  if (index < 0) return false;
  ItemSlot* worn = s.sibling("a" + std::to_string(index + 1));
  if (!worn) return false;
  if (worn->empty) {
    worn->setItem(withCount(s.item->item, 1));
    s.addCount(-1);
  } else if (s.get_count() == 1) {
    s.swapWithSibling(worn->name);
  } else {
    // The old piece goes to the inventory, or falls at the player when there is no room.
    const Dyn old = quorant::Helpers::clone(worn->item->item);
    worn->setItem(withCount(s.item->item, 1));
    s.addCount(-1);
    const ItemView piece(old);
    s.game->addToInventoryOrDrop(piece.type(), piece.count(), piece.damage(), piece.extras());
  }
  return true;
}

// Into one target slot: true when something moved there.
bool into(ItemSlot& s, std::string_view target) {
  ItemSlot* x = s.sibling(target);
  if (!x) return false;
  if (x->empty) {
    s.swapWithSibling(target);
    return true;
  }
  if (!s.isSiblingSame(target)) return false;
  const int32_t c = s.get_count();
  const int32_t rest = x->addCount(c);
  s.setItem(rest > 0 ? withCount(s.item->item, rest) : ItemView::emptyItem());
  return c > rest;
}

// One item into the first of the slots that is empty and takes it.
bool oneInto(ItemSlot& s, std::initializer_list<std::string_view> targets) {
  for (std::string_view target : targets) {
    ItemSlot* x = s.sibling(target);
    if (x && x->empty && x->acceptsType(s.item->item)) {
      x->setItem(withCount(s.item->item, 1));
      s.addCount(-1);
      return true;
    }
  }
  return false;
}

// Between the hotbar and the rest of the inventory: onto matching stacks first, then into the
// first empty slot.
void acrossHotbar(ItemSlot& s) {
  const bool fromHotbar = s.number >= 0 && s.number < 9;
  const int32_t first = fromHotbar ? 10 : 1;
  const int32_t last = fromHotbar ? 45 : 9;
  Dyn moving = quorant::Helpers::clone(s.item->item);
  auto count = [&] { return ItemView(moving).count(); };
  for (int32_t i = first; i <= last && count() >= 1; ++i) {
    ItemSlot* t = s.sibling("i" + std::to_string(i));
    if (t && t != &s && !t->empty && s.isSiblingSame(t->name)) ItemView(moving).setCount(t->addCount(count()));
  }
  if (count() >= 1) {
    for (int32_t i = first; i <= last; ++i) {
      ItemSlot* t = s.sibling("i" + std::to_string(i));
      if (t && t != &s && t->empty) {
        t->setItem(moving);
        moving = ItemView::emptyItem();
        break;
      }
    }
  }
  s.setItem(count() >= 1 ? moving : ItemView::emptyItem());
}

}  // namespace quick_move_detail

void ItemSlot::quickMove() {
  using namespace item_slot_detail;
  using namespace quick_move_detail;
  if (empty) return;
  if (!startsWith(name, "i")) {
    // From a result, a container or a worn piece back into the inventory; what does not fit
    // stays. The result is paid for only when some of it moved.
    const int32_t moved = game->addToInventory(get_type(), get_count(), get_damage(), get_extras());
    if (moved < 1) return;
    if (name == "output2") takeFurnaceItem();
    addCount(-moved);
    if (name == "aoutput") takeAnvilItem();
    return;
  }
  Inventory* screen = game->inventario.get();
  auto page = [&](std::string_view frame) {
    auto it = Inventory::frames.find(frame);
    return screen && it != Inventory::frames.end() && screen->currentFrame == it->second;
  };
  const std::string type = get_type();
  if (page("inventory")) {
    if (toArmour(*this, type)) return;
  } else if (page("chest") || page("dispense")) {
    // Into the container, and what is left across the hotbar.
    const bool chest = page("chest");
    const Dyn list = !world ? Dyn() : chest ? openChestList(*screen, *world) : openDispenserList(*screen, *world);
    if (list.isArray()) {
      const int32_t left =
          game->storeItemToData(quorant::Helpers::clone(item->item), list, chest ? CHEST_SLOTS : DISPENSER_SLOTS);
      setItem(left > 0 ? withCount(item->item, left) : ItemView::emptyItem());
    }
  } else if (page("smelt")) {
    if (BlockTraits::isSet(type, BlockProp::SMELTS_INTO) && into(*this, "cook")) return;
    if (BlockTraits::isSet(type, BlockProp::FUEL) && into(*this, "fuel")) return;
  } else if (page("brew")) {
    if (type == "bp" && into(*this, "brewFuel")) return;
    if (BlockTraits::brewIngredient(type)) {
      if (into(*this, "brewInput")) return;
    } else if (oneInto(*this, {"brewOutput1", "brewOutput2", "brewOutput3"})) {
      return;
    }
  } else if (page("enchant")) {
    if (oneInto(*this, {"enchant"})) return;
  } else if (page("anvil")) {
    if (into(*this, "ai1") || into(*this, "ai2")) return;
  }
  acrossHotbar(*this);
}

// [SECTION] taking from the output cells

bool ItemSlot::takeCraftingItem() {
  using namespace item_slot_detail;
  if (empty) return false;
  const std::string type = get_type();
  for (const CraftAchievement& a : CRAFT_ACHIEVEMENTS) {
    if (a.type == type) {
      if (game) game->unlockAchieve(a.id);
      break;
    }
  }
  Inventory* screen = game ? game->inventario.get() : nullptr;
  if (!screen) return false;
  // A grid whose cells give nothing (all empty, or counts that are no numbers) cannot make the
  // result again: false, or a quick move that takes while this is true would never end.
  bool keep = true;
  bool gave = false;
  const size_t cells = screen->blocks.size();
  for (size_t i = 1; i <= cells; ++i) {
    ItemSlot* cell = sibling("c" + std::to_string(i));
    if (!cell || cell->empty) continue;
    gave = true;
    if (endsWith(cell->get_type(), "bk")) {
      // A bucket gives its contents and stays, emptied.
      Dyn bucket = quorant::Helpers::clone(cell->item->item);
      ItemView(bucket).setType("bk");
      cell->setItem(bucket);
      keep = false;
    } else if (cell->get_count() == 1) {
      cell->setItem(ItemView::emptyItem());
      keep = false;
    } else {
      cell->addCount(-1);
    }
  }
  if (!keep || !gave) screen->doWhatYouDoWithWheatThins();
  return keep && gave;
}

void ItemSlot::takeFurnaceItem() {
  if (!empty && get_type() == "ii" && game) game->unlockAchieve(item_slot_detail::ACHIEVE_SMELT_IRON);
}

void ItemSlot::takeAnvilItem() {
  using namespace item_slot_detail;
  Inventory* screen = game ? game->inventario.get() : nullptr;
  if (name != "aoutput" || !screen || !screen->anvilCanAnvil) return;
  if (world) {
    const int64_t left = static_cast<int64_t>(world->experience) - POINTS_PER_LEVEL * screen->anvilLevelsRequired;
    world->experience = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
  }
  screen->damageAnvilMaybe();
  screen->anvilGettingItem = true;
  if (ItemSlot* first = sibling("ai1")) first->addCount(-1);
  ItemSlot* second = sibling("ai2");
  if (second && !second->empty) second->addCount(-screen->anvilItemsToTake);
  if (game) game->unlockAchieve(ACHIEVE_ANVIL);
  screen->anvilGettingItem = false;
  screen->doAnvilyThings(false);
}

}  // namespace varnel
