// The player's inventory seen from the world screen: the slot test that repairs, adding and
// stacking, finding, putting items into a container, and opening the inventory screen.
#include <optional>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_inventory_detail {

constexpr int32_t CHEST_SLOTS = 27;
constexpr int32_t DISPENSER_SLOTS = 9;
constexpr int32_t CLOSED_PAUSE_PAGE = 1;
constexpr int32_t CREATIVE = 1;

// Whether a stack can take one more item of type `type` with extras `extras`: the same type, a
// count that is set and below a full stack, a stackable kind and equal extras. Damage is not
// compared: a stack that grows keeps its own.
bool stackTakes(const Dyn& stack, std::string_view type, const Dyn& extras) {
  ItemView slot(stack);
  Dyn count = slot.countValue();
  return slot.type() == type && !count.isNull() && count.asFloat() < ItemView::MAX_STACK &&
         !BlockTraits::isTrue(type, BlockProp::UNSTACKABLE) && Game::deepCompare(slot.extras(), extras);
}

void addOne(const Dyn& stack) {
  ItemView slot(stack);
  slot.setCount(slot.count() + 1);
}

}  // namespace game_inventory_detail

// Whether the slot holds nothing, repairing a broken one (world_queries::isEmptySlot); a slot
// argument of none or -1 is the selected slot, here and below.
bool Game::isEmpty(std::optional<int32_t> slot) { return world_queries::isEmptySlot(*world, slot); }

// Puts up to `count` items into the inventory: onto matching stacks first, then into the lowest
// empty slots, each new stack with a deep copy of the extras. Returns how many went in.
int32_t Game::addToInventory(std::string_view type, int32_t count, int32_t damage, Dyn extras) {
  using namespace game_inventory_detail;
  if (count <= 0) return 0;
  if (extras.isNull()) extras = Dyn::record();
  int32_t left = count;
  // First onto stacks that already hold the kind, each filled up before the next.
  while (left > 0) {
    int32_t found = -1;
    for (int32_t i = 0; i < World::INVENTORY_SLOTS && found < 0; ++i)
      if (stackTakes(world->inventoryList.get(i), type, extras)) found = i;
    if (found < 0) break;
    addOne(world->inventoryList.get(found));
    --left;
  }
  // Then new stacks in the lowest empty slots, each with a copy of the extras of its own.
  while (left > 0) {
    bool placed = false;
    for (int32_t i = 0; i < World::INVENTORY_SLOTS && !placed; ++i) {
      if (isEmpty(i)) {
        world->setInventoryItem(i, item(type, 1, Dyn(damage), quorant::Helpers::clone(extras)));
        placed = true;
      } else if (stackTakes(world->inventoryList.get(i), type, extras)) {
        addOne(world->inventoryList.get(i));
        placed = true;
      }
    }
    if (!placed) break;
    --left;
  }
  return count - left;
}

// The same, dropping what does not fit at (x, y), by default at the player.
void Game::addToInventoryOrDrop(std::string_view type, int32_t count, int32_t damage, Dyn extras,
                                std::optional<double> x, std::optional<double> y) {
  int32_t left = count - addToInventory(type, count, damage, extras);
  if (left > 0) addDrop(type, x.value_or(world->worldX), y.value_or(world->worldY), left, Dyn(damage), extras);
}

int32_t Game::findInInventory(std::string_view type) { return world_queries::findInInventory(*world, type); }

// Puts the item into the first `slotCount` slots of a slot list; new stacks share its extras.
int32_t Game::storeItemToData(const Dyn& item, const Dyn& slots, int32_t slotCount) {
  using namespace game_inventory_detail;
  ItemView stored(item);
  if (!slots.isArray()) return stored.count();
  std::string type = stored.type();
  Dyn extras = stored.extras();
  // A slot that holds no item value at all first gets the empty item.
  auto slotAt = [&](int32_t i) {
    Dyn stack = slots.get(i);
    if (stack.isNull()) {
      stack = emptyItem();
      slots.set(i, stack);
    }
    return stack;
  };
  auto moveOne = [&] { stored.setCount(stored.count() - 1); };
  while (stored.count() > 0) {
    int32_t found = -1;
    for (int32_t i = 0; i < slotCount && found < 0; ++i)
      if (stackTakes(slotAt(i), type, extras)) found = i;
    if (found < 0) break;
    addOne(slotAt(found));
    moveOne();
  }
  // The new stacks share the stored item's extras.
  while (stored.count() > 0) {
    bool placed = false;
    for (int32_t i = 0; i < slotCount && !placed; ++i) {
      Dyn stack = slotAt(i);
      Dyn slotType = ItemView(stack).typeValue();
      if (slotType.isNull() || ItemView::text(slotType) == "air") {
        slots.set(i, Dyn::array({stored.typeValue(), Dyn(1), stored.damageValue(), extras}));
        placed = true;
      } else if (stackTakes(stack, type, extras)) {
        addOne(stack);
        placed = true;
      }
    }
    if (!placed) break;
    moveOne();
  }
  return stored.count();
}

// Puts the item into the container at a cell (chest, ender chest, dispenser, dropper); returns
// how many did not fit. The item's count falls in place.
int32_t Game::storeItem(const Dyn& item, int32_t x, int32_t y) {
  using namespace game_inventory_detail;
  const std::string& id = world->getFG(x, y);
  Dyn slots;
  int32_t slotCount = 0;
  if (id == "chest") {
    slots = world->chests.get(x, y);
    slotCount = CHEST_SLOTS;
  } else if (id == "echest") {
    if (world->player) slots = world->enderChests.get(world->player->id);
    slotCount = CHEST_SLOTS;
  } else if (id == "dispense" || id == "dropper") {
    slots = world->states2.get(x, y);
    slotCount = DISPENSER_SLOTS;
  }
  if (!slots.isArray()) return ItemView(item).count();
  return storeItemToData(item, slots, slotCount);
}

// Opens the inventory screen, unless the pause menu is open or the player is falling asleep.
void Game::openInventario() {
  using namespace game_inventory_detail;
  if (!inventario || !world) return;
  if ((blackScreen && blackScreen->currentFrame != CLOSED_PAUSE_PAGE) || world->sleepingAnimation != 0) return;
  inventario->gotoAndStop(world->gamemode == CREATIVE ? "inventory1" : "inventory");
}

}  // namespace varnel
