/*
 * Builds the potion records from two constant tables and answers what an ingredient does to a
 * bottle. POTIONS holds the potions and BREWS the steps between them, joined by potion id;
 * record() merges a potion with its outgoing steps, and fill() stores the result under that id.
 * transition() reads those stored records rather than the constants, so fill() must have run
 * before a retyping can be found. transition() and canBrew() only look, while apply() writes a
 * found change into the bottle. Compile-time checks keep the two tables consistent.
 */
#include "crafting/PotionTable.hpp"

#include <array>
#include <cmath>

#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "world/EffectRecord.hpp"

namespace varnel {

namespace {

using quorant::Dyn;

// No "duration": the instant effects act once.
constexpr int32_t INSTANT = -1;

// One potion as written in the table. The id is both the key in the filled table and the value
// that BREWS rows refer to, so renaming one means changing both tables. Rows with an empty effect
// carry 0 for duration and level, which record() never reads.
struct PotionRow {
  std::string_view id;
  std::string_view name;
  double r, g, b;
  std::string_view effect;  // empty: the potion gives no effect
  int32_t duration;         // seconds, or INSTANT
  int32_t level;
};

// A potion's longer form adds " +" to the name and "+" to the id, its stronger form " II" and "2";
// both keep the base potion's colour. The weakness potions' green and blue are stored as they
// stand (3 and 4); the bottle's drawing clamps them.
constexpr std::array<PotionRow, 36> POTIONS{{
    {"empty", "Empty Bottle", 1, 1, 1, "", 0, 0},
    {"water", "Bottle of Water", 0.5, 0.8, 1, "", 0, 0},
    {"awkward", "Awkward Potion", 0.5, 0.8, 1, "", 0, 0},
    {"nightvision", "Night Vision Potion", 0.2, 0.5, 0.7, "nightvision", 180, 1},
    {"nightvision+", "Night Vision Potion +", 0.2, 0.5, 0.7, "nightvision", 480, 1},
    {"invisibility", "Invisibility Potion", 0.5, 0.5, 0.6, "invisibility", 180, 1},
    {"invisibility+", "Invisibility Potion +", 0.5, 0.5, 0.6, "invisibility", 480, 1},
    {"fireresistance", "Fire Resistance Potion", 1, 0.7, 0.4, "fireresistance", 180, 1},
    {"fireresistance+", "Fire Resistance Potion +", 1, 0.7, 0.4, "fireresistance", 480, 1},
    {"leaping", "Leaping Potion", 0.3, 1, 0.6, "jumpboost", 180, 1},
    {"leaping+", "Leaping Potion +", 0.3, 1, 0.6, "jumpboost", 480, 1},
    {"leaping2", "Leaping Potion II", 0.3, 1, 0.6, "jumpboost", 90, 2},
    {"slowness", "Slowness Potion", 0.35, 0.4, 0.5, "slowness", 90, 1},
    {"slowness+", "Slowness Potion +", 0.35, 0.4, 0.5, "slowness", 240, 1},
    {"swiftness", "Swiftness Potion", 0.4, 0.55, 0.65, "speed", 180, 1},
    {"swiftness+", "Swiftness Potion +", 0.4, 0.55, 0.65, "speed", 480, 1},
    {"swiftness2", "Swiftness Potion II", 0.4, 0.55, 0.65, "speed", 90, 2},
    {"waterbreathing", "Water Breathing Potion", 0.55, 0.6, 0.45, "waterbreathing", 180, 1},
    {"waterbreathing+", "Water Breathing Potion +", 0.55, 0.6, 0.45, "waterbreathing", 480, 1},
    {"healing", "Healing Potion", 0.8, 0.1, 0.1, "instanthealth", INSTANT, 1},
    {"healing2", "Healing Potion II", 0.8, 0.1, 0.1, "instanthealth", INSTANT, 2},
    {"harming", "Harming Potion", 0.1, 0.05, 0.05, "instantdamage", INSTANT, 1},
    {"harming2", "Harming Potion II", 0.1, 0.05, 0.05, "instantdamage", INSTANT, 2},
    {"poison", "Poison Potion", 0.3, 0.55, 0.2, "poison", 45, 1},
    {"poison+", "Poison Potion +", 0.3, 0.55, 0.2, "poison", 90, 1},
    {"poison2", "Poison Potion II", 0.3, 0.55, 0.2, "poison", 21, 2},
    {"regeneration", "Regeneration Potion", 0.8, 0.4, 0.1, "regeneration", 45, 1},
    {"regeneration+", "Regeneration Potion +", 0.8, 0.4, 0.1, "regeneration", 90, 1},
    {"regeneration2", "Regeneration Potion II", 0.8, 0.4, 0.1, "regeneration", 21, 2},
    {"strength", "Strength Potion", 0.6, 0, 0, "strength", 180, 1},
    {"strength+", "Strength Potion +", 0.6, 0, 0, "strength", 480, 1},
    {"strength2", "Strength Potion II", 0.6, 0, 0, "strength", 90, 2},
    {"weakness", "Weakness Potion", 0.3, 3, 4, "weakness", 90, 1},
    {"weakness+", "Weakness Potion +", 0.3, 3, 4, "weakness", 240, 1},
    {"mundane", "Mundane Potion", 0.5, 0.8, 0.85, "", 0, 0},
    {"thick", "Thick Potion", 0.5, 0.8, 0.7, "", 0, 0},
}};

// One brewing step between two potion ids. from and ingredient together act as a key: a second row
// with the same pair would overwrite the first result when the record is built.
struct BrewRow {
  std::string_view from;
  std::string_view ingredient;
  std::string_view to;
};

// Grouped by the potion they lead out of, in the order its record keeps them.
constexpr std::array<BrewRow, 48> BREWS{{
    {"water", "nw", "awkward"},
    {"water", "se", "mundane"},
    {"water", "bp", "mundane"},
    {"water", "gt", "mundane"},
    {"water", "rfoot", "mundane"},
    {"water", "gmels", "mundane"},
    {"water", "sugar", "mundane"},
    {"water", "magmac", "mundane"},
    {"water", "rsd", "mundane"},
    {"water", "yellowdust", "thick"},
    {"water", "fse", "weakness"},
    {"awkward", "gcarrot", "nightvision"},
    {"awkward", "magmac", "fireresistance"},
    {"awkward", "rfoot", "leaping"},
    {"awkward", "sugar", "swiftness"},
    {"awkward", "puff", "waterbreathing"},
    {"awkward", "gmels", "healing"},
    {"awkward", "se", "poison"},
    {"awkward", "gt", "regeneration"},
    {"awkward", "bp", "strength"},
    {"nightvision", "fse", "invisibility"},
    {"nightvision", "rsd", "nightvision+"},
    {"nightvision+", "fse", "invisibility+"},
    {"invisibility", "rsd", "invisibility+"},
    {"fireresistance", "rsd", "fireresistance+"},
    {"leaping", "fse", "slowness"},
    {"leaping", "rsd", "leaping+"},
    {"leaping", "yellowdust", "leaping2"},
    {"leaping+", "fse", "slowness+"},
    {"slowness", "rsd", "slowness+"},
    {"swiftness", "fse", "slowness"},
    {"swiftness", "rsd", "swiftness+"},
    {"swiftness", "yellowdust", "swiftness2"},
    {"swiftness+", "fse", "slowness+"},
    {"waterbreathing", "rsd", "waterbreathing+"},
    {"healing", "fse", "harming"},
    {"healing", "yellowdust", "healing2"},
    {"healing2", "fse", "harming2"},
    {"harming", "yellowdust", "harming2"},
    {"poison", "fse", "harming"},
    {"poison", "rsd", "poison+"},
    {"poison", "yellowdust", "poison2"},
    {"poison2", "fse", "harming2"},
    {"regeneration", "rsd", "regeneration+"},
    {"regeneration", "yellowdust", "regeneration2"},
    {"strength", "rsd", "strength+"},
    {"strength", "yellowdust", "strength2"},
    {"weakness", "rsd", "weakness+"},
}};

// Used only by the compile-time checks below, so the linear scan costs nothing at run time.
constexpr bool hasBrews(std::string_view id) {
  for (const BrewRow& row : BREWS)
    if (row.from == id) return true;
  return false;
}

constexpr bool isPotion(std::string_view id) {
  for (const PotionRow& row : POTIONS)
    if (row.id == id) return true;
  return false;
}

// Takes a plain function pointer, so a test passed here must be a lambda without captures.
constexpr int countPotions(bool (*test)(const PotionRow&)) {
  int n = 0;
  for (const PotionRow& row : POTIONS)
    if (test(row)) ++n;
  return n;
}

constexpr bool brewsLeadBetweenPotions() {
  for (const BrewRow& row : BREWS)
    if (!isPotion(row.from) || !isPotion(row.to)) return false;
  return true;
}

// These checks stop the build when a table edit changes its shape, so adding a potion means
// updating the counts on purpose. 31 is the 36 potions less the five without an effect: empty,
// water, awkward, mundane and thick.
static_assert(POTIONS.size() == 36);
static_assert(countPotions([](const PotionRow& row) { return !row.effect.empty(); }) == 31);
// The 16 dead ends are potions that appear in no from column, such as thick, poison+ and harming2.
static_assert(countPotions([](const PotionRow& row) { return !hasBrews(row.id); }) == 16);
// A mistyped id on either side of a step fails here. It also catches a BREWS list shorter than its
// declared size, since the rows left over would have empty ids.
static_assert(brewsLeadBetweenPotions());

// Whole numbers are stored as integers, fractions as numbers with a fraction.
Dyn component(double value) {
  // For example 3 equals its floor and becomes the integer 3, while 0.35 has floor 0 and stays
  // 0.35. The colours in the table run from 0 to 4, so the cast cannot overflow.
  return value == std::floor(value) ? Dyn(static_cast<int32_t>(value)) : Dyn(value);
}

// Builds a new record on each call, so potions never share an effect list or a recipes record.
Dyn record(const PotionRow& row) {
  Dyn potion = Dyn::record();
  potion.set(PotionRecord::NAME, Dyn(std::string(row.name)));
  potion.set(PotionRecord::R, component(row.r));
  potion.set(PotionRecord::G, component(row.g));
  potion.set(PotionRecord::B, component(row.b));
  // Potions without an effect get no effects key at all, rather than an empty list.
  if (!row.effect.empty()) {
    Dyn effect = Dyn::record();
    effect.set(EffectSpec::TYPE, Dyn(std::string(row.effect)));
    // A missing duration is how an instant effect is told apart: healing2 stores only its type and
    // level 2, while poison2 also stores 21. The INSTANT marker itself never reaches the record.
    if (row.duration != INSTANT) effect.set(EffectSpec::DURATION, Dyn(row.duration));
    effect.set(EffectSpec::LEVEL, Dyn(row.level));
    potion.set(PotionRecord::EFFECTS, Dyn::array({effect}));
  }
  // The recipes key is set even when no step leads out, so a dead end such as thick holds an empty
  // record. The scan over all steps keeps their BREWS order.
  Dyn recipes = Dyn::record();
  for (const BrewRow& brew : BREWS)
    if (brew.from == row.id) recipes.set(brew.ingredient, Dyn(std::string(brew.to)));
  potion.set(PotionRecord::RECIPES, recipes);
  return potion;
}

}  // namespace

// Writes into the caller's table in place. Entries under ids that POTIONS does not list are left
// as they are.
void PotionTable::fill(const Dyn& potionData) {
  for (const PotionRow& row : POTIONS) potionData.set(row.id, record(row));
}

// Decides without changing the bottle. An awkward potion with gmels gives RETYPE to healing; a
// healing potion with gp has no step of its own, so it gives SPLASH unless it is one already.
PotionTable::Transition PotionTable::transition(const Dyn& potionData, const Dyn& bottle,
                                                std::string_view ingredient) {
  if (!bottle.isArray()) return {};
  ItemView item(bottle);
  Dyn kind = item.extra(ItemExtra::TYPE);
  // A kind that is no text or is not in the table yields a null result here, so the code falls
  // through to the gunpowder test.
  Dyn result = PotionRecord::of(potionData, kind).resultOf(ingredient);
  if (!result.isNull()) return {Transition::Kind::RETYPE, result};
  // No BREWS row uses gp, so with this table gunpowder always gets this far. The last condition
  // keeps bottles without a potion from becoming splash bottles.
  if (ingredient == GUNPOWDER && ItemView::text(item.extra(ItemExtra::CATEGORY)) != ItemExtra::SPLASH &&
      !ItemView::isEmptyPotionKind(kind))
    return {Transition::Kind::SPLASH, Dyn()};
  return {};
}

// Writes at most one extra, and nothing for NONE. Retyping leaves the category alone, so a splash
// bottle stays a splash bottle under its new potion id.
void PotionTable::apply(const Transition& change, const Dyn& bottle) {
  ItemView item(bottle);
  if (change.kind == Transition::Kind::RETYPE) item.setExtra(ItemExtra::TYPE, change.type);
  if (change.kind == Transition::Kind::SPLASH) item.setExtra(ItemExtra::CATEGORY, Dyn(ItemExtra::SPLASH));
}

// Stops at the first bottle that would change. Entries that are no item arrays count as unchanged,
// so a stand with only such entries cannot brew.
bool PotionTable::canBrew(const Dyn& potionData, const Dyn& bottles, std::string_view ingredient) {
  if (!bottles.isArray()) return false;
  for (const Dyn& bottle : bottles.items())
    if (transition(potionData, bottle, ingredient).changes()) return true;
  return false;
}

}  // namespace varnel
