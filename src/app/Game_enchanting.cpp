// The enchantments each kind of item can take, their names, and the enchanting pass that spends a
// level budget.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/Inventory.hpp"
#include "items/EnchantmentId.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_enchanting_detail {

// One family of enchantments and the lowest level of each of its levels. A family with a single
// level and no digit ("silkTouch") is written with the flag whole.
struct Family {
  std::string_view stem;
  std::initializer_list<int32_t> levels;
  bool whole = false;
};

Dyn category(std::initializer_list<Family> families) {
  Dyn record = Dyn::record();
  for (const Family& f : families) {
    int32_t n = 0;
    for (int32_t level : f.levels) {
      ++n;
      record.set(f.whole ? std::string(f.stem) : quorant::cat(f.stem, n), Dyn(level));
    }
  }
  return record;
}

Dyn makeEnchantTypes() {
  const Family unbreaking{"unbreaking", {1, 5, 13, 20}};
  const Family protectionFire{"protectionFire", {6, 8, 16}};
  const Family protectionBlast{"protectionBlast", {3, 6, 14}};
  const Family protectionProjectile{"protectionProjectile", {3, 10, 17}};
  const Family protection{"protection", {1, 5, 12, 21, 28}};
  const Family efficiency{"efficiency", {7, 20}};
  const Family sharpness{"sharpness", {2, 8, 19, 27}};
  const Family smite{"smite", {2, 7, 15, 22}};
  const Family bane{"baneOfArthropods", {6, 15, 21}};
  const Family knockback{"knockback", {8, 12, 24}};
  const Family fireAspect{"fireAspect", {20}, true};
  const Family looting{"looting", {10, 17, 25}};
  const Family toolSilk{"silkTouch", {14}, true};
  const Family toolFortune{"fortune", {15, 17, 19}};

  Dyn types = Dyn::record();
  types.set("Caps", category({unbreaking,
                              protection,
                              protectionFire,
                              protectionBlast,
                              protectionProjectile,
                              {"respiration", {6, 11, 18}},
                              {"aguaAffinity", {10}, true}}));
  types.set(
      "Shirts",
      category(
          {unbreaking, protection, protectionFire, protectionBlast, protectionProjectile, {"thorns", {9, 13, 20}}}));
  types.set("Pants", category({unbreaking, protection, protectionFire, protectionBlast, protectionProjectile}));
  types.set("Shoes", category({unbreaking,
                               {"protection", {1, 7, 12, 21, 28}},
                               protectionFire,
                               protectionBlast,
                               protectionProjectile,
                               {"protectionFalling", {7, 17, 29}},
                               {"frostWalker", {24, 29}},
                               {"depthStrider", {14, 20, 24}}}));
  types.set("Swords", category({unbreaking, sharpness, smite, bane, knockback, fireAspect, looting}));
  types.set("Axes", category({unbreaking,
                              efficiency,
                              {"silkTouch", {23}, true},
                              {"fortune", {20, 24, 38}},
                              sharpness,
                              smite,
                              bane,
                              knockback,
                              fireAspect,
                              looting}));
  types.set("Pickaxes", category({unbreaking, efficiency, toolSilk, toolFortune}));
  types.set("Shovels", category({unbreaking, efficiency, toolSilk, toolFortune}));
  types.set("Hoes", category({unbreaking}));
  types.set("Shears", category({unbreaking, efficiency, toolSilk}));
  types.set("FishingRods", category({{"luckOfTheSea", {8, 12, 20}}, {"lure", {4, 8, 15}}, unbreaking}));
  types.set("FlintAndSteel", category({unbreaking}));
  types.set("CarrotOnStick", category({unbreaking}));
  types.set(
      "Bows",
      category(
          {unbreaking, {"power", {8, 15, 26}}, {"punch", {10, 20}}, {"flame", {20}, true}, {"infinity", {20}, true}}));
  types.set("Balloons", category({{"unbreaking", {1, 3, 7, 10}}}));
  return types;
}

// One family's display name and how many levels it has; a family of one level without a digit
// is written with the flag whole.
struct NamedFamily {
  std::string_view stem;
  std::string_view name;
  int32_t levels;
  bool whole = false;
};

constexpr std::array<NamedFamily, 26> NAMED_FAMILIES{{
    {"unbreaking", "Unbreaking", 4},
    {"protection", "Protection", 5},
    {"protectionFire", "Fire Protection", 3},
    {"protectionBlast", "Blast Protection", 3},
    {"protectionProjectile", "Projectile Protection", 3},
    {"protectionFalling", "Feather Falling", 3},
    {"thorns", "Thorns", 3},
    {"respiration", "Respiration", 3},
    {"aguaAffinity", "Aqua Affinity", 1, true},
    {"depthStrider", "Depth Strider", 3},
    {"frostWalker", "Frost Walker", 2},
    {"sharpness", "Sharpness", 4},
    {"smite", "Smite", 4},
    {"baneOfArthropods", "Bane of Arthropods", 3},
    {"knockback", "Knockback", 3},
    {"fireAspect", "Fire Aspect", 1, true},
    {"looting", "Looting", 3},
    {"efficiency", "Efficiency", 2},
    {"silkTouch", "Silk Touch", 1, true},
    {"fortune", "Fortune", 3},
    {"power", "Power", 3},
    {"punch", "Punch", 2},
    {"flame", "Flame", 1, true},
    {"infinity", "Infinity", 1, true},
    {"lure", "Lure", 3},
    {"luckOfTheSea", "Luck of the Sea", 3},
}};

Dyn makeEnchantmentNames() {
  static constexpr std::array<std::string_view, 5> NUMERALS{"I", "II", "III", "IV", "V"};
  Dyn names = Dyn::record();
  for (const NamedFamily& f : NAMED_FAMILIES) {
    if (f.whole) {
      names.set(f.stem, Dyn(f.name));
      continue;
    }
    for (int32_t level = 1; level <= f.levels; ++level)
      names.set(quorant::cat(f.stem, level), Dyn(quorant::cat(f.name, " ", NUMERALS[static_cast<size_t>(level - 1)])));
  }
  return names;
}

// Levels of one family share the id without its last character ("sharpness2" -> "sharpness").
std::string familyOf(std::string_view id) { return std::string(EnchantmentId::parse(id).family); }

// The enchanting frame of the inventory screen and its three offer buttons.
constexpr int32_t ENCHANTING_FRAME = 10;
constexpr int32_t OFFER_BUTTONS = 3;

}  // namespace game_enchanting_detail

// Category -> enchantment id -> the lowest level that can give it.
const Dyn Game::enchantTypes = game_enchanting_detail::makeEnchantTypes();
// Enchantment id -> display name ("sharpness2" -> "Sharpness II"), in the table's order.
const Dyn Game::enchantmentNames = game_enchanting_detail::makeEnchantmentNames();

std::string Game::pickRandomEnchant(const Dyn& record) {
  std::string choice;
  if (!record.isKeyed()) return choice;
  // Each key replaces the choice with chance 1 / k: a uniform pick in one walk.
  int32_t k = 0;
  for (const std::string& key : record.keys()) {
    ++k;
    if (quorant::Random::uniform() < 1.0 / k) choice = key;
  }
  return choice;
}

bool Game::hasEnchantment(const Dyn& extras) {
  if (!extras.isKeyed()) return false;
  for (const std::string& key : extras.keys()) {
    Dyn v = extras.get(key);
    if (ItemView::text(v) == ItemExtra::ENCHANTED) return true;
  }
  return false;
}

// Whether the anvil lets an enchantment onto an item of this kind.
bool Game::enchantFitsKind(std::string_view type, std::string_view enchantment) {
  Dyn kind = BlockData::get(type, BlockProp::ENCHANT_TYPE);
  if (kind.isNull() || kind.asString() == "Random") return true;
  return enchantTypes.get(kind.asString()).has(enchantment);
}

void Game::enchant(std::string_view type, const Dyn& extras, const Dyn& budgetValue, const Dyn& pay) {
  using game_enchanting_detail::familyOf;
  if (!extras.isKeyed()) return;
  double budget = budgetValue.asFloat();
  std::vector<std::pair<std::string, int32_t>> chosen;
  std::map<std::string, int32_t> families;
  auto taken = [&](std::string_view family) { return families.count(std::string(family)) > 0; };
  auto chose = [&](std::string_view id) {
    for (const auto& c : chosen)
      if (c.first == id) return true;
    return false;
  };

  Dyn kind = BlockData::get(type, BlockProp::ENCHANT_TYPE);
  if (kind.isNull()) return;
  // A pass that has a budget clears the enchanting frame's offers, also when nothing qualified.
  auto clearOffers = [this] {
    using namespace game_enchanting_detail;
    if (!inventario || inventario->currentFrame != ENCHANTING_FRAME) return;
    for (int32_t button = 0; button < OFFER_BUTTONS; ++button) inventario->unArrange(button);
  };
  for (int pass = 0; pass < 16; ++pass) {
    if (budget < 1) continue;
    std::string category = kind.asString();
    if (category == "Random") {
      int32_t at = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 10));
      category = tables.enchantBookTypesList.get(at).asString();
    }
    Dyn table = enchantTypes.get(category);
    std::string best;
    int32_t bestLevel = 0;
    for (int pick = 0; pick < 6; ++pick) {
      std::string id = pickRandomEnchant(table);
      Dyn level = table.get(id);
      if (level.isNull()) continue;
      int32_t m = level.asInt();
      // Silk touch and fortune, and frost walker and depth strider, never come together.
      bool excluded = (id == "silkTouch" && taken("fortune")) || (id.starts_with("fortune") && chose("silkTouch")) ||
                      (id.starts_with("frostWalker") && taken("depthStrider")) ||
                      (id.starts_with("depthStrider") && taken("frostWalker"));
      if (m <= budget && m > bestLevel && !taken(familyOf(id)) && !excluded) {
        best = id;
        bestLevel = m;
      }
    }
    if (!best.empty()) {
      chosen.emplace_back(best, bestLevel);
      families[familyOf(best)] = bestLevel;
      budget -= bestLevel;
    }
    clearOffers();
  }

  bool paying = pay.isBool() && pay.asBool();
  for (const auto& [id, level] : chosen) {
    if (paying) {
      double left = std::max(0.0, access.get_experience() - level * 100.0);
      access.set_experience(static_cast<int32_t>(std::floor(left)));
    }
    extras.set(id, Dyn(ItemExtra::ENCHANTED));
  }
}

}  // namespace varnel
