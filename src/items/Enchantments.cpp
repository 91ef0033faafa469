/*
 * Builds two lookup tables and answers from them which enchantments suit a kind of item and what
 * each is called. One table leads from a kind to its enchantment ids and their level numbers, the
 * other from an id straight to its display name. Both spell an id the same way, as the stem and a
 * digit counted from 1, or as the bare stem for a family marked whole. A family added to one table
 * therefore needs the same stem and number of levels in the other.
 */
#include "items/Enchantments.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "items/ItemView.hpp"
#include "quorant/Text.hpp"

namespace varnel::enchantments {

using quorant::Dyn;

namespace {

// One family of enchantments and the lowest level of each of its levels. A family with a single
// level and no digit ("silkTouch") is written with the flag whole.
struct Family {
  std::string_view stem;
  // A view of the numbers, not a copy: they live only as long as the braced list they came from. A
  // Family must therefore not be returned from a function or kept after its list is gone.
  std::initializer_list<int32_t> levels;
  bool whole = false;
};

// The position in the list becomes the digit of the key and the number there its value: {1, 5, 13,
// 20} for "unbreaking" gives unbreaking1 = 1 up to unbreaking4 = 20.
Dyn category(std::initializer_list<Family> families) {
  Dyn record = Dyn::record();
  for (const Family& f : families) {
    int32_t n = 0;
    for (int32_t level : f.levels) {
      ++n;
      // A whole family must list a single number, since every further one would overwrite the same
      // key.
      record.set(f.whole ? std::string(f.stem) : quorant::cat(f.stem, n), Dyn(level));
    }
  }
  return record;
}

// The families named first are shared by several kinds, so changing a number there changes it for
// each kind that uses the name. A kind with numbers of its own writes the family out in its list
// instead.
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
  // Protection is written out here because its second level starts at 7, not at the shared 5.
  types.set("Shoes", category({unbreaking,
                               {"protection", {1, 7, 12, 21, 28}},
                               protectionFire,
                               protectionBlast,
                               protectionProjectile,
                               {"protectionFalling", {7, 17, 29}},
                               {"frostWalker", {24, 29}},
                               {"depthStrider", {14, 20, 24}}}));
  types.set("Swords", category({unbreaking, sharpness, smite, bane, knockback, fireAspect, looting}));
  // Silk touch and fortune have higher numbers here than the shared toolSilk and toolFortune of
  // the other tools, so those two cannot stand in for them.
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
  // At most 5, the number of numerals that makeEnchantmentNames has. Ids also need a single digit,
  // because EnchantmentId::parse reads only the last character as the level.
  int32_t levels;
  bool whole = false;
};

// The array's size is fixed, so a new row needs the count raised with it. The stems are the keys
// looked up in an item's extras; only the second column is shown to the player.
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
    // Levels count from 1 and numerals from 0, hence the index level - 1: "sharpness" at level 2
    // is stored as sharpness2 with the name "Sharpness II".
    for (int32_t level = 1; level <= f.levels; ++level)
      names.set(quorant::cat(f.stem, level), Dyn(quorant::cat(f.name, " ", NUMERALS[static_cast<size_t>(level - 1)])));
  }
  return names;
}

}  // namespace

// The table is made at the first call and the same one is handed out from then on, so no caller
// depends on the order in which other statics are set up.
const Dyn& types() {
  static const Dyn table = makeEnchantTypes();
  return table;
}

// Flat, with no kinds in it. The tooltip also uses it as a filter: an extras key missing here gets
// no enchantment line.
const Dyn& names() {
  static const Dyn table = makeEnchantmentNames();
  return table;
}

// Looks at the values, not the keys: one entry whose text equals the ENCHANTED mark is enough,
// even if names() does not know its key. Extras that are not keyed have no enchantment.
bool hasEnchantment(const Dyn& extras) {
  if (!extras.isKeyed()) return false;
  for (const std::string& key : extras.keys())
    if (ItemView::text(extras.get(key)) == ItemExtra::ENCHANTED) return true;
  return false;
}

bool fitsKind(std::string_view type, std::string_view enchantment) {
  const Dyn kind = BlockData::get(type, BlockProp::ENCHANT_TYPE);
  // Null has to be ruled out before the kind is read as text. An item without a kind accepts every
  // enchantment, just as "Random" does, so true does not mean that the item has a list of its own.
  if (kind.isNull() || kind.asString() == "Random") return true;
  // The id must include its level: for "Pickaxes", efficiency2 fits, while efficiency and
  // sharpness1 do not.
  return types().get(kind.asString()).has(enchantment);
}

}  // namespace varnel::enchantments
