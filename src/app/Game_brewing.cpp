// The brewing stands: every stand of the world brews one step at each upkeep step, whether or
// not its screen is open. One brew takes 20 steps; one blaze powder lasts 20 brews.
#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_brewing_detail {

using quorant::Dyn;

constexpr int32_t BOTTLES = 3;
constexpr int32_t STEPS_PER_BREW = 20;
constexpr int32_t BREWS_PER_POWDER = 20;
constexpr int32_t ACHIEVE_EFFECT_POTION = 43;

// A bottle slot that is no item value counts as an empty slot.
ItemView bottle(const Dyn& output, int32_t i) {
  Dyn item = output.get(i);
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

void Game::runBrewingStands() {
  World& w = *world;
  for (auto [x, y] : w.toBrew.cells()) {
    const quorant::Dyn* entry = w.toBrew.find(x, y);
    // A stand entry that is no record (an edited save) brews nothing.
    if (!entry || !entry->isKeyed()) continue;
    quorant::Dyn stand = *entry;
    brewStep(stand);
  }
}

void Game::brewStep(const quorant::Dyn& stand) {
  using namespace game_brewing_detail;
  for (std::string_view slot : {"input", "fuel"})
    if (!stand.get(slot).isArray()) stand.set(slot, emptyItem());
  if (!stand.get("output").isArray()) stand.set("output", Dyn::array({emptyItem(), emptyItem(), emptyItem()}));
  ItemView input(stand.get("input"));
  ItemView fuel(stand.get("fuel"));
  Dyn output = stand.get("output");

  // A stand without the key brews without powder until its first refuel sets it.
  Dyn used = stand.get("fuelUsed");
  bool hasUsed = used.isNumber();
  if (hasUsed && used.asFloat() <= 0 && fuel.typeValue().asString() == "bp" && fuel.typeValue().isString() &&
      countOf(fuel) > 0) {
    stand.set("fuelUsed", Dyn(BREWS_PER_POWDER));
    fuel.setCount(static_cast<int32_t>(countOf(fuel)) - 1);
    if (countOf(fuel) == 0) fuel.setTypeValue(Dyn());
  }
  used = stand.get("fuelUsed");
  bool allNull = true;
  for (int32_t i = 0; i < BOTTLES; ++i)
    if (!bottle(output, i).typeValue().isNull()) allNull = false;
  if ((used.isNumber() && used.asFloat() == 0) || input.typeValue().isNull() || !(countOf(input) > 0) || allNull) {
    stand.set("brewTimer", Dyn(0));
    return;
  }

  std::string inputType = input.type();
  bool gunpowder = inputType == "gp";
  bool brewable = false;
  for (int32_t i = 0; i < BOTTLES && !brewable; ++i) {
    ItemView b = bottle(output, i);
    brewable = !recipeFor(potionData, b, inputType).isNull() || (gunpowder && takesGunpowder(b));
  }
  if (!brewable) {
    stand.set("brewTimer", Dyn(0));
    return;
  }

  int32_t timer = stand.get("brewTimer").asInt() + 1;
  stand.set("brewTimer", Dyn(timer));
  if (timer < STEPS_PER_BREW) return;
  stand.set("brewTimer", Dyn(0));
  for (int32_t i = 0; i < BOTTLES; ++i) {
    ItemView b = bottle(output, i);
    Dyn result = recipeFor(potionData, b, inputType);
    if (!result.isNull()) {
      b.setExtra(ItemExtra::TYPE, result);
      Dyn effects = result.isString() ? potionData.get(result.asString()).get("effects") : Dyn();
      if (!effects.isNull()) {
        unlockAchieve(ACHIEVE_EFFECT_POTION);
        b.setExtra(ItemExtra::EFFECTS, quorant::Helpers::clone(effects));
      }
    } else if (gunpowder && takesGunpowder(b)) {
      b.setExtra(ItemExtra::CATEGORY, Dyn(ItemExtra::SPLASH));
    }
  }
  if (used.isNumber()) stand.set("fuelUsed", Dyn(used.asInt() - 1));
  input.setCount(static_cast<int32_t>(countOf(input)) - 1);
  if (countOf(input) == 0) input.setTypeValue(Dyn());
}

}  // namespace varnel
