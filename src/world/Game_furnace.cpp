// The furnace step and the furnace minecart's fuel.
#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

// FurnaceRecord::STEPS_PER_ITEM holds the same number; change both together.
constexpr int32_t STEPS_PER_ITEM = 10;
constexpr int32_t FULL_STACK = 64;
constexpr double TNT_BLAST = 5;

double itemCount(const Dyn& item) { return item.get(1).asFloat(); }
void setCount(const Dyn& item, double count) { item.set(1, Dyn(static_cast<int32_t>(count))); }

void refresh(WorldAccess& access, int32_t x, int32_t y) {
  if (Block* block = access.getBlock(x, y)) block->updateEvent();
}

}  // namespace

// Repairs the slots and timers first, then lights fuel, then burns and smelts, then tidies emptied
// slots. The item handles share the arrays stored in the record, so writing to them changes the
// furnace itself.
void Game::smeltStep(const Dyn& furnace, int32_t x, int32_t y) {
  for (std::string_view slot : {"input", "fuel", "output"}) {
    if (!furnace.get(slot).isArray()) furnace.set(slot, BlockTraits::emptyItem());
    Dyn item = furnace.get(slot);
    // Old saves wrote an empty text for a count of one.
    if (item.get(1).isString() && item.get(1).asString().empty()) item.set(1, Dyn(1));
  }
  for (std::string_view timer : {"fuelTimer", "smeltTimer"})
    if (furnace.get(timer).isNull()) furnace.set(timer, Dyn(0));
  Dyn input = furnace.get("input");
  Dyn fuelItem = furnace.get("fuel");
  Dyn output = furnace.get("output");

  // A new unit of fuel is lit only while there is something to smelt. Only a kind that burns is
  // lit: the bucket that a burnt lava bucket leaves behind stays in the slot.
  std::string fuelType = fuelItem.get(0).asString();
  if (furnace.get("fuelTimer").asFloat() == 0 && BlockTraits::isSet(fuelType, BlockProp::FUEL) &&
      itemCount(fuelItem) >= 1 && !input.get(0).isNull() && itemCount(input) >= 1) {
    // Lighting comes before the burning test, so a unit also burns in the step that lights it, and
    // a unit following directly on a spent one keeps the smelting progress.
    Dyn burn(BlockTraits::fuel(fuelType));
    furnace.set("fuelTimerTotal", burn);
    furnace.set("fuelTimer", burn);
    if (itemCount(fuelItem) != 1) {
      setCount(fuelItem, itemCount(fuelItem) - 1);
    } else if (fuelType == "lbk") {
      fuelItem.set(0, Dyn("bk"));  // the lava is burnt, the bucket stays
    } else {
      fuelItem.set(0, Dyn());
      fuelItem.set(1, Dyn(0));
    }
  }

  if (furnace.get("fuelTimer").asFloat() > 0) {
    // Refreshed before the count-down: on a unit's last step the block is updated while fuelTimer
    // is still 1, and the update at 0 comes from the else branch a step later if nothing new is
    // lit.
    refresh(access, x, y);
    furnace.set("fuelTimer", Dyn(furnace.get("fuelTimer").asInt() - 1));
    Dyn result = input.get(0).isNull() ? Dyn() : BlockTraits::smeltsInto(input.get(0).asString());
    // Fuel burns down whether or not this holds; a full output or a missing input only makes
    // smeltTimer stand still.
    bool canSmelt = !result.isNull() && !BlockTraits::isEmptyItem(input) && itemCount(output) != FULL_STACK &&
                    BlockTraits::outputTakes(output, result);
    if (canSmelt) {
      int32_t progress = furnace.get("smeltTimer").asInt() + 1;
      furnace.set("smeltTimer", Dyn(progress));
      if (progress >= STEPS_PER_ITEM) {
        furnace.set("smeltTimer", Dyn(0));
        setCount(input, itemCount(input) - 1);
        // The TNT is already taken from the input and smeltTimer is back at 0 when it blows up;
        // the step ends with no product stored.
        if (input.get(0).asString() == "TNT") {
          access.explode(x, y, TNT_BLAST);
          return;
        }
        if (BlockTraits::isEmptyItem(output)) {
          // An array result carries the product's id and a type, which goes into the extras, made
          // here if the slot has none.
          if (result.isArray()) {
            output.set(0, result.get(0));
            if (!output.get(3).isKeyed()) output.set(3, Dyn::record());
            output.get(3).set("type", result.get(1));
          } else {
            output.set(0, result);
          }
        }
        if (itemCount(input) == 0) input.set(0, Dyn("air"));
        // Counts on an empty output holding 0, as the end of the step leaves it, so the first
        // product makes 1.
        setCount(output, itemCount(output) + 1);
      }
    }
  } else {
    // With the fire out, progress is lost: an item at 7 of 10 starts again from 0.
    furnace.set("smeltTimer", Dyn(0));
    refresh(access, x, y);
  }

  if (itemCount(input) == 0) input.set(0, Dyn("air"));
  if (itemCount(fuelItem) == 0) fuelItem.set(0, Dyn("air"));
  if (BlockTraits::isEmptyItem(output)) {
    output.set(0, Dyn("air"));
    output.set(1, Dyn(0));
  }
}

// Adds the held fuel to what the cart still has, so 30 left plus a unit worth 80 makes 110.
// Returns false, with nothing changed, when the held item is no fuel; game mode 1 keeps the item.
bool Game::fuelCart(const Dyn& cart) {
  Dyn held = access.heldItem();
  std::string type = held.get(0).asString();
  if (!BlockTraits::isSet(type, BlockProp::FUEL)) return false;
  cart.set("fuel", Dyn(cart.get("fuel").asInt() + BlockTraits::fuel(type)));
  if (access.get_gamemode() != 1) {
    if (type == "lbk") {
      held.set(0, Dyn("bk"));
      access.setHeldItem(held);
    } else {
      access.reduceHeldItemCount(1);
    }
  }
  return true;
}

}  // namespace varnel
