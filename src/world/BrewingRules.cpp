#include "world/BrewingRules.hpp"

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
  return b.extra(ItemExtra::CATEGORY).asString() != ItemExtra::SPLASH &&
         !ItemView::isEmptyPotionKind(b.extra(ItemExtra::TYPE));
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
    if (brewStep(potionData, stand)) effectPotion = true;
  }
  return effectPotion;
}

bool brewStep(const Dyn& potionData, const Dyn& record) {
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
    return false;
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
    return false;
  }

  int32_t timer = stand.brewTimer() + 1;
  stand.setBrewTimer(timer);
  if (timer < BrewingStandRecord::STEPS_PER_BREW) return false;
  stand.setBrewTimer(0);
  bool effectPotion = false;
  for (int32_t i = 0; i < BOTTLES; ++i) {
    ItemView b = bottle(stand, i);
    Dyn result = recipeFor(potionData, b, inputType);
    if (!result.isNull()) {
      b.setExtra(ItemExtra::TYPE, result);
      Dyn effects = result.isString() ? potionData.get(result.asString()).get("effects") : Dyn();
      if (!effects.isNull()) {
        effectPotion = true;
        b.setExtra(ItemExtra::EFFECTS, quorant::Helpers::clone(effects));
      }
    } else if (gunpowder && takesGunpowder(b)) {
      b.setExtra(ItemExtra::CATEGORY, Dyn(ItemExtra::SPLASH));
    }
  }
  if (used.isNumber()) stand.setFuelUsed(used.asInt() - 1);
  input.setCount(static_cast<int32_t>(countOf(input)) - 1);
  if (countOf(input) == 0) input.setTypeValue(Dyn());
  return effectPotion;
}

}  // namespace varnel::brewing_rules
