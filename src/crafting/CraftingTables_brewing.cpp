// The brewing stands: every stand of the world brews one step at each upkeep step, whether or
// not its screen is open. One brew takes 20 steps; one blaze powder lasts 20 brews.
#include "app/Game.hpp"
#include "crafting/CraftingTables.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_brewing_detail {

using quorant::Dyn;

constexpr int32_t ACHIEVE_EFFECT_POTION = 43;

// A bottle slot that is no item value counts as an empty slot.
ItemView bottle(const BrewingStandRecord& stand, int32_t i) {
  Dyn item = stand.bottle(i);
  return ItemView(item.isArray() ? item : Dyn());
}

// The potion record of a bottle's kind, null when the table has none.
Dyn potionOf(const Dyn& potionData, const ItemView& b) {
  if (!b.value().isArray()) return Dyn();
  Dyn kind = b.extra(ItemExtra::TYPE);
  if (!kind.isString()) return Dyn();
  return potionData.get(kind.asString());
}

// The potion kind the input turns a bottle into, null when it has no recipe for it.
Dyn recipeFor(const Dyn& potionData, const ItemView& b, const std::string& input) {
  Dyn record = potionOf(potionData, b);
  if (!record.isKeyed()) return Dyn();
  Dyn recipes = record.get("recipes");
  return recipes.isKeyed() ? recipes.get(input) : Dyn();
}

// Gunpowder makes a splash potion of a bottle that holds a real potion and is not one already.
// An empty bottle (a null kind, "", "undefined", "empty") is left alone.
bool takesGunpowder(const ItemView& b) {
  if (!b.value().isArray()) return false;
  return b.extra(ItemExtra::CATEGORY).asString() != ItemExtra::SPLASH && !Game::emptyPotion(b.extra(ItemExtra::TYPE));
}

double countOf(const ItemView& item) { return item.countValue().asFloat(); }

}  // namespace game_brewing_detail

void CraftingTables::runBrewingStands() {
  World& w = *game_.world;
  for (auto [x, y] : w.toBrew.cells()) {
    const quorant::Dyn* entry = w.toBrew.find(x, y);
    // A stand entry that is no record (an edited save) brews nothing.
    if (!entry || !entry->isKeyed()) continue;
    quorant::Dyn stand = *entry;
    brewStep(stand);
  }
}

void CraftingTables::brewStep(const quorant::Dyn& record) {
  using namespace game_brewing_detail;
  constexpr int32_t BOTTLES = BrewingStandRecord::BOTTLES;
  BrewingStandRecord stand(record);
  if (!stand.input().isArray()) stand.setInput(ItemView::emptyItem());
  if (!stand.fuel().isArray()) stand.setFuel(ItemView::emptyItem());
  if (!stand.bottles().isArray())
    stand.setBottles(Dyn::array({ItemView::emptyItem(), ItemView::emptyItem(), ItemView::emptyItem()}));
  ItemView input(stand.input());
  ItemView fuel(stand.fuel());

  // A stand without the key brews without powder until its first refuel sets it.
  Dyn used = stand.fuelUsedValue();
  bool hasUsed = used.isNumber();
  if (hasUsed && used.asFloat() <= 0 && fuel.typeValue().asString() == "bp" && fuel.typeValue().isString() &&
      countOf(fuel) > 0) {
    stand.setFuelUsed(BrewingStandRecord::BREWS_PER_POWDER);
    fuel.setCount(static_cast<int32_t>(countOf(fuel)) - 1);
    if (countOf(fuel) == 0) fuel.setTypeValue(Dyn());
  }
  used = stand.fuelUsedValue();
  bool allNull = true;
  for (int32_t i = 0; i < BOTTLES; ++i)
    if (!bottle(stand, i).typeValue().isNull()) allNull = false;
  if ((used.isNumber() && used.asFloat() == 0) || input.typeValue().isNull() || !(countOf(input) > 0) || allNull) {
    stand.setBrewTimer(0);
    return;
  }

  std::string inputType = input.type();
  bool gunpowder = inputType == "gp";
  bool brewable = false;
  for (int32_t i = 0; i < BOTTLES && !brewable; ++i) {
    ItemView b = bottle(stand, i);
    brewable = !recipeFor(potionData, b, inputType).isNull() || (gunpowder && takesGunpowder(b));
  }
  if (!brewable) {
    stand.setBrewTimer(0);
    return;
  }

  int32_t timer = stand.brewTimer() + 1;
  stand.setBrewTimer(timer);
  if (timer < BrewingStandRecord::STEPS_PER_BREW) return;
  stand.setBrewTimer(0);
  for (int32_t i = 0; i < BOTTLES; ++i) {
    ItemView b = bottle(stand, i);
    Dyn result = recipeFor(potionData, b, inputType);
    if (!result.isNull()) {
      b.setExtra(ItemExtra::TYPE, result);
      Dyn effects = result.isString() ? potionData.get(result.asString()).get("effects") : Dyn();
      if (!effects.isNull()) {
        game_.unlockAchieve(ACHIEVE_EFFECT_POTION);
        b.setExtra(ItemExtra::EFFECTS, quorant::Helpers::clone(effects));
      }
    } else if (gunpowder && takesGunpowder(b)) {
      b.setExtra(ItemExtra::CATEGORY, Dyn(ItemExtra::SPLASH));
    }
  }
  if (used.isNumber()) stand.setFuelUsed(used.asInt() - 1);
  input.setCount(static_cast<int32_t>(countOf(input)) - 1);
  if (countOf(input) == 0) input.setTypeValue(Dyn());
}

}  // namespace varnel
