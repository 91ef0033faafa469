// The furnaces: the pass over every furnace of the world, one furnace's step, and the furnace
// minecart's fuel.
#include "blocks/FurnaceRules.hpp"

#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::furnace_rules {

using quorant::Dyn;

namespace {

constexpr int32_t FULL_STACK = 64;
constexpr double TNT_BLAST = 5;

double itemCount(const Dyn& item) { return ItemView(item).countValue().asFloat(); }
void setCount(const Dyn& item, double count) { ItemView(item).setCount(static_cast<int32_t>(count)); }

// Whether an output slot holding `output` can take the result `smelt` (an id, or [id, colour]).
bool outputTakes(const Dyn& output, const Dyn& smelt) {
  ItemView slot(output);
  Dyn type = slot.typeValue();
  if (slot.countValue().asFloat() == 0 || type.isNull()) return true;
  // A coloured result [id, colour] only joins output of that colour.
  if (smelt.isArray())
    return type.asString() == smelt.get(0).asString() &&
           slot.extra(ItemExtra::TYPE).asString() == smelt.get(1).asString();
  return smelt.isString() && type.asString() == smelt.asString();
}

void refresh(WorldAccess& access, int32_t x, int32_t y) {
  if (Block* block = access.getBlock(x, y)) block->updateEvent();
}

}  // namespace

void smeltStep(WorldAccess& access, const Dyn& record, int32_t x, int32_t y) {
  FurnaceRecord furnace(record);
  for (std::string_view slot : FurnaceRecord::SLOTS) {
    if (!furnace.item(slot).isArray()) furnace.setItem(slot, ItemView::emptyItem());
    ItemView item(furnace.item(slot));
    // Old saves wrote an empty text for a count of one.
    Dyn count = item.countValue();
    if (count.isString() && count.asString().empty()) item.setCount(1);
  }
  if (furnace.fuelTimerValue().isNull()) furnace.setFuelTimer(Dyn(0));
  if (furnace.smeltTimerValue().isNull()) furnace.setSmeltTimer(0);
  Dyn input = furnace.input();
  Dyn fuelItem = furnace.fuel();
  Dyn output = furnace.output();

  // A new unit of fuel is lit only while there is something to smelt. Only a kind that burns is
  // lit: the bucket that a burnt lava bucket leaves behind stays in the slot.
  ItemView fuelView(fuelItem);
  ItemView inputView(input);
  ItemView outputView(output);
  std::string fuelType = fuelView.typeValue().asString();
  if (furnace.fuelTimerValue().asFloat() == 0 && BlockTraits::isSet(fuelType, BlockProp::FUEL) &&
      itemCount(fuelItem) >= 1 && !inputView.typeValue().isNull() && itemCount(input) >= 1) {
    Dyn burn(BlockTraits::fuel(fuelType));
    furnace.setFuelTimerTotal(burn);
    furnace.setFuelTimer(burn);
    if (itemCount(fuelItem) != 1) {
      setCount(fuelItem, itemCount(fuelItem) - 1);
    } else if (fuelType == "lbk") {
      fuelView.setType("bk");  // the lava is burnt, the bucket stays
    } else {
      fuelView.setTypeValue(Dyn());
      fuelView.setCount(0);
    }
  }

  if (furnace.fuelTimerValue().asFloat() > 0) {
    refresh(access, x, y);
    furnace.setFuelTimer(Dyn(furnace.fuelTimer() - 1));
    Dyn result = inputView.typeValue().isNull() ? Dyn() : BlockTraits::smeltsInto(inputView.typeValue().asString());
    bool canSmelt = !result.isNull() && !inputView.isEmpty() && itemCount(output) != FULL_STACK &&
                    outputTakes(output, result);
    if (canSmelt) {
      int32_t progress = furnace.smeltTimer() + 1;
      furnace.setSmeltTimer(progress);
      if (progress >= FurnaceRecord::STEPS_PER_ITEM) {
        furnace.setSmeltTimer(0);
        setCount(input, itemCount(input) - 1);
        if (inputView.typeValue().asString() == "TNT") {
          access.explode(x, y, TNT_BLAST);
          return;
        }
        if (outputView.isEmpty()) {
          // A coloured result [id, colour] keeps its colour in the extras.
          if (result.isArray()) {
            outputView.setTypeValue(result.get(0));
            if (!outputView.extras().isKeyed()) outputView.setExtras(Dyn::record());
            outputView.setExtra(ItemExtra::TYPE, result.get(1));
          } else {
            outputView.setTypeValue(result);
          }
        }
        if (itemCount(input) == 0) inputView.setType("air");
        setCount(output, itemCount(output) + 1);
      }
    }
  } else {
    furnace.setSmeltTimer(0);
    refresh(access, x, y);
  }

  if (itemCount(input) == 0) inputView.setType("air");
  if (itemCount(fuelItem) == 0) fuelView.setType("air");
  if (outputView.isEmpty()) {
    outputView.setType("air");
    outputView.setCount(0);
  }
}

void runFurnaces(World& w, WorldAccess& access) {
  // A furnace that smelts TNT explodes, and the blast can take other furnaces with it: each
  // cell of the snapshot is read again and skipped when it has gone.
  for (auto [x, y] : w.toSmelt.cells()) {
    const Dyn* entry = w.toSmelt.find(x, y);
    if (!entry) continue;
    if (!entry->isKeyed()) {
      w.toSmelt.remove(x, y);
      continue;
    }
    Dyn furnace = *entry;
    smeltStep(access, furnace, x, y);
  }
}

bool fuelCart(WorldAccess& access, const Dyn& cart) {
  Dyn held = access.heldItem();
  std::string type = ItemView(held).typeValue().asString();
  if (!BlockTraits::isSet(type, BlockProp::FUEL)) return false;
  cart.set("fuel", Dyn(cart.get("fuel").asInt() + BlockTraits::fuel(type)));
  if (access.get_gamemode() != 1) {
    if (type == "lbk") {
      ItemView(held).setType("bk");
      access.setHeldItem(held);
    } else {
      access.reduceHeldItemCount(1);
    }
  }
  return true;
}

}  // namespace varnel::furnace_rules
