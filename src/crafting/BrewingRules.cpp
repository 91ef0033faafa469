/*
 * Moves brewing stands forward one step at a time, with the powder, ingredient, bottles and timer
 * all kept in the stand's record, so nothing is remembered here between calls. The world loop
 * hands each record to the step, which first replaces unusable slots and refuels, then asks the
 * read-only test, and only then advances the timer. A finished brew changes the bottles before it
 * uses up the ingredient.
 */
#include "crafting/BrewingRules.hpp"

#include "crafting/PotionRecord.hpp"
#include "crafting/PotionTable.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/World.hpp"

namespace varnel::brewing_rules {

namespace {

using quorant::Dyn;

// A bottle slot that is no item value counts as an empty slot.
ItemView bottle(const BrewingStandRecord& stand, int32_t i) {
  Dyn item = stand.bottle(i);
  return ItemView(item.isArray() ? item : Dyn());
}

double countOf(const ItemView& item) { return item.countValue().asFloat(); }

}  // namespace

bool runBrewingStands(World& w, const Dyn& potionData) {
  bool effectPotion = false;
  for (auto [x, y] : w.toBrew.cells()) {
    const quorant::Dyn* entry = w.toBrew.find(x, y);
    // A stand entry that is no record (an edited save) brews nothing.
    if (!entry || !entry->isKeyed()) continue;
    Dyn stand = *entry;
    // The step is called whatever the flag already holds, so one success never skips the later
    // stands.
    if (brewStep(potionData, stand)) effectPotion = true;
  }
  return effectPotion;
}

bool brewStep(const Dyn& potionData, const Dyn& record) {
  constexpr int32_t BOTTLES = BrewingStandRecord::BOTTLES;
  BrewingStandRecord stand(record);
  // Slots are put right before the views below are taken of them.
  if (!stand.input().isArray()) stand.setInput(ItemView::emptyItem());
  if (!stand.fuel().isArray()) stand.setFuel(ItemView::emptyItem());
  if (!stand.bottles().isArray())
    stand.setBottles(Dyn::array({ItemView::emptyItem(), ItemView::emptyItem(), ItemView::emptyItem()}));
  ItemView input(stand.input());
  ItemView fuel(stand.fuel());

  // A stand without the key brews without powder until its first refuel sets it.
  Dyn used = stand.fuelUsedValue();
  bool hasUsed = used.isNumber();
  // Refuelling comes before the brewing test, which refuses a stand with 0 brews left; powder is
  // therefore taken even when nothing can brew.
  if (hasUsed && used.asFloat() <= 0 && fuel.typeValue().asString() == "bp" && fuel.typeValue().isString() &&
      countOf(fuel) > 0) {
    stand.setFuelUsed(BrewingStandRecord::BREWS_PER_POWDER);
    fuel.setCount(static_cast<int32_t>(countOf(fuel)) - 1);
    if (countOf(fuel) == 0) fuel.setTypeValue(Dyn());
  }
  used = stand.fuelUsedValue();
  // An interrupted brew loses its progress: the timer restarts from 0.
  if (!brewsNow(potionData, record)) {
    stand.setBrewTimer(0);
    return false;
  }

  std::string inputType = input.type();
  int32_t timer = stand.brewTimer() + 1;
  stand.setBrewTimer(timer);
  // With 20 steps per brew, timers 1 to 19 return here and the twentieth step brews.
  if (timer < BrewingStandRecord::STEPS_PER_BREW) return false;
  stand.setBrewTimer(0);
  bool effectPotion = false;
  for (int32_t i = 0; i < BOTTLES; ++i) {
    ItemView b = bottle(stand, i);
    PotionTable::Transition change = PotionTable::transition(potionData, b.value(), inputType);
    PotionTable::apply(change, b.value());
    if (change.kind != PotionTable::Transition::Kind::RETYPE) continue;
    // The brewed bottle keeps its own copy of the new potion's effects.
    Dyn effects = PotionRecord::of(potionData, change.type).effects();
    if (!effects.isNull()) {
      effectPotion = true;
      b.setExtra(ItemExtra::EFFECTS, quorant::Helpers::clone(effects));
    }
  }
  // The count was read again after refuelling, so the first of 20 brews leaves 19. A stand without
  // the key still has none.
  if (used.isNumber()) stand.setFuelUsed(used.asInt() - 1);
  input.setCount(static_cast<int32_t>(countOf(input)) - 1);
  if (countOf(input) == 0) input.setTypeValue(Dyn());
  return effectPotion;
}

bool brewsNow(const Dyn& potionData, const Dyn& record) {
  constexpr int32_t BOTTLES = BrewingStandRecord::BOTTLES;
  BrewingStandRecord stand(record);
  if (!stand.isRecord()) return false;
  const Dyn used = stand.fuelUsedValue();
  if (used.isNumber() && used.asFloat() == 0) return false;
  const Dyn held = stand.input();
  const ItemView input(held.isArray() ? held : Dyn());
  // Negated so that a count that is not a number also fails.
  if (input.typeValue().isNull() || !(countOf(input) > 0)) return false;
  bool anyBottle = false;
  Dyn bottles = Dyn::array();
  for (int32_t i = 0; i < BOTTLES; ++i) {
    const ItemView b = bottle(stand, i);
    if (!b.typeValue().isNull()) anyBottle = true;
    bottles.push(b.value());
  }
  return anyBottle && PotionTable::canBrew(potionData, bottles, input.type());
}

}  // namespace varnel::brewing_rules
