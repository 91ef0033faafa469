// The property vocabulary of the table, counted from the rows: how many rows set each property
// and with which kinds of value, and the value distributions that readers rely on.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "blockdata/BlockData.hpp"
#include "src/blockdata/BlockTableFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockProp;

using BlockVocabularyTest = varnel_test::BlockTableTest;

// Pins the contents of the whole table by counting. Each test walks the rows through forEachSet or
// by index, folds what it finds into texts, maps or sets, and compares them with literals. Adding,
// removing or retyping a row's property therefore means updating the numbers here, often in more
// than one test, since the distributions add up to the per-property counts. Drop groups carry no
// kind of their own, so isGroup recognises them by comparing a value with each field of
// BlockData::dropsWith, keeping a hit once it is found.
bool isGroup(const Dyn& v) {
  bool found = false;
  BlockData::dropsWith.fields().forEach([&](const std::string&, const Dyn& g) { found = found || v.same(g); });
  return found;
}

// "count: kind n, kind n" in a fixed order of kinds; Bools split into true and false.
std::string describe(BlockProp prop) {
  // The position in this list is the index into the counters below, so the two must change
  // together. It also fixes the order of the kinds in the text.
  static constexpr std::array<const char*, 9> KINDS{"String", "Int",   "Float",  "true", "false",
                                                    "class",  "group", "record", "array"};
  // The braces zero the counters, which are only ever incremented.
  std::array<int, KINDS.size()> n{};
  int total = 0;
  int other = 0;
  varnel_test::forEachSet(prop, [&](std::string_view, const Dyn& v) {
    ++total;
    // The first matching branch wins, so order matters: the group test comes before the record
    // test, so that a drop group which also answers isRecord() is still counted as a group.
    if (v.isString())
      ++n[0];
    else if (v.isInt())
      ++n[1];
    else if (v.isFloat())
      ++n[2];
    else if (v.isBool())
      ++n[v.asBool() ? 3 : 4];
    else if (v.isClass())
      ++n[5];
    else if (isGroup(v))
      ++n[6];
    else if (v.isRecord())
      ++n[7];
    else if (v.isArray())
      ++n[8];
    else
      ++other;
  });
  // Starts with the total, which equals the sum of the counts that follow. For TOOL this builds
  // "379:", then " true 53", then ", false 326".
  std::string out = std::to_string(total) + ":";
  const char* sep = " ";
  for (size_t k = 0; k < KINDS.size(); ++k) {
    // Kinds that do not occur are left out, so the expected texts list just those present.
    if (!n[k]) continue;
    out += sep + std::string(KINDS[k]) + " " + std::to_string(n[k]);
    sep = ", ";
  }
  // No expected text contains "other", so a value of a kind not listed above fails the comparison
  // instead of going unnoticed.
  if (other) out += std::string(sep) + "other " + std::to_string(other);
  return out;
}

TEST_F(BlockVocabularyTest, EachPropertyIsSetByTheStatedRowsWithTheStatedKinds) {
  // A row counts when the property is not null, so an explicit false is included: "unstackable" is
  // 77 true plus 1 false, 78 in all. The split between Int and Float is pinned too, so rewriting a
  // 1 as 1.0 in the table changes the text.
  const std::map<std::string, std::string> expected{
      {"name", "380: String 380"},
      {"identifier", "355: String 355"},
      {"color", "245: String 245"},
      {"constructor", "107: class 107"},
      {"renderer", "151: class 151"},
      {"itemRenderer", "19: class 19"},
      {"textureID", "71: String 71"},
      {"itemTextureID", "13: String 13"},
      {"secondaryTextureID", "3: String 3"},
      {"defaultItemExtra", "8: record 8"},
      {"tool", "379: true 53, false 326"},
      {"mining", "196: record 196"},
      {"dropsWith", "62: group 62"},
      {"dropDifferent", "57: String 57"},
      {"isStone", "97: true 97"},
      {"isWood", "40: true 40"},
      {"isGrass", "20: true 20"},
      {"isMush", "33: true 33"},
      {"unstackable", "78: true 77, false 1"},
      {"life", "53: Int 53"},
      {"hitStrength", "20: Int 12, Float 8"},
      {"enchantable", "53: true 53"},
      {"enchantType", "53: String 53"},
      {"placeable", "190: true 189, false 1"},
      {"placeOn", "40: array 40"},
      {"replaceable", "29: true 29"},
      {"walkThroughBlock", "83: true 83"},
      {"walkThroughBlockHit", "95: true 95"},
      {"waterWalkThroughBlock", "38: true 38"},
      {"actuallyHasCollisionThough", "5: true 5"},
      {"liquidCollision", "4: true 4"},
      {"waterCollision", "2: true 2"},
      {"climbable", "6: true 6"},
      {"blockAttach", "5: record 5"},
      {"halfBlock", "13: true 13"},
      {"stairBlock", "12: true 12"},
      {"backdrop", "12: true 12"},
      {"shiftClickBlock", "37: true 37"},
      {"shiftClickSpectator", "10: true 10"},
      {"placeNextToWater", "7: true 7"},
      {"pistonDontPush", "27: true 27"},
      {"pistonDrop", "31: true 31"},
      {"dragonDontBreak", "16: true 16"},
      {"endermenCanChange", "17: true 17"},
      {"acidBurn", "16: true 16"},
      {"flammable", "50: true 49, false 1"},
      {"flamRate", "49: Int 2, Float 47"},
      {"emitsLight", "8: true 8"},
      {"liquid", "3: true 3"},
      {"liquidStates", "3: Int 3"},
      {"maxGrowState", "7: Int 7"},
      {"maxState", "2: Int 2"},
      {"associatedCropBlock", "2: String 2"},
      {"blockAssociation", "6: String 6"},
      {"poweredTypeRail", "4: true 3, false 1"},
      {"usable", "117: true 117"},
      {"timerToUse", "55: Int 55"},
      {"food", "46: record 46"},
      {"fuel", "19: Int 19"},
      {"smeltsInto", "39: String 38, array 1"},
      {"brewIngredient", "14: true 14"},
      {"compostChance", "40: Int 3, Float 37"},
  };
  // With the lookup in the loop, equal sizes make the match work both ways: a new property without
  // an entry fails, and so does an entry left behind by a removed property.
  ASSERT_EQ(expected.size(), varnel::BLOCK_PROP_COUNT);
  for (const varnel::BlockPropName& p : varnel::BLOCK_PROP_NAMES) {
    auto it = expected.find(std::string(p.name));
    // This has to be an ASSERT, because the next line dereferences the iterator, which is invalid
    // at end().
    ASSERT_NE(it, expected.end()) << p.name;
    EXPECT_EQ(describe(p.prop), it->second) << p.name;
  }
}

// Counts how often each value occurs, keyed by its text form. A key seen for the first time starts
// at 0 through operator[].
std::map<std::string, int> valueCounts(BlockProp prop) {
  std::map<std::string, int> out;
  varnel_test::forEachSet(prop, [&](std::string_view, const Dyn& v) { ++out[v.toString()]; });
  return out;
}

TEST_F(BlockVocabularyTest, ValueDistributions) {
  // These counts add up to 245, the number of rows the vocabulary test expects to set "color", so
  // recolouring a row moves one from one entry to another.
  EXPECT_EQ(valueCounts(BlockProp::COLOR), (std::map<std::string, int>{{"brown", 72},
                                                                       {"gray", 44},
                                                                       {"green", 25},
                                                                       {"yellow", 21},
                                                                       {"black", 8},
                                                                       {"purple", 15},
                                                                       {"red", 15},
                                                                       {"orange", 11},
                                                                       {"white", 11},
                                                                       {"blue", 1},
                                                                       {"pink", 6},
                                                                       {"lightblue", 5},
                                                                       {"lightgray", 5},
                                                                       {"state", 5},
                                                                       {"magenta", 1}}));
  // 6 + 8 * 5 + 7 * 1 = 53, which is the count expected for both "enchantType" and "enchantable".
  EXPECT_EQ(valueCounts(BlockProp::ENCHANT_TYPE), (std::map<std::string, int>{{"Pickaxes", 6},
                                                                              {"Hoes", 5},
                                                                              {"Axes", 5},
                                                                              {"Shovels", 5},
                                                                              {"Swords", 5},
                                                                              {"Caps", 5},
                                                                              {"Shirts", 5},
                                                                              {"Pants", 5},
                                                                              {"Shoes", 5},
                                                                              {"Shears", 1},
                                                                              {"FlintAndSteel", 1},
                                                                              {"Bows", 1},
                                                                              {"Balloons", 1},
                                                                              {"FishingRods", 1},
                                                                              {"CarrotOnStick", 1},
                                                                              {"Random", 1}}));

  // Finds each row's group name by comparing its value with the named fields of dropsWith. The
  // total, 33 + 5 + 20 + 4, is 62, the expected number of "dropsWith" rows, so no row is missed or
  // counted under two names.
  std::map<std::string, int> groups;
  varnel_test::forEachSet(BlockProp::DROPS_WITH, [&](std::string_view, const Dyn& v) {
    BlockData::dropsWith.fields().forEach([&](const std::string& name, const Dyn& g) {
      if (v.same(g)) ++groups[name];
    });
  });
  EXPECT_EQ(groups,
            (std::map<std::string, int>{
                {"pickaxes", 33}, {"pickaxesPastWooden", 5}, {"pickaxesPastStone", 20}, {"pickaxesPastGold", 4}}));

  std::map<std::string, int> drops = valueCounts(BlockProp::DROP_DIFFERENT);
  // The size is checked before the lookup below because operator[] would add a missing "na" and
  // change it. "na" is one of the 31 values and takes 12 of the 57 rows.
  EXPECT_EQ(drops.size(), 31u);
  EXPECT_EQ(drops["na"], 12);

  // "state" is not a colour but a marker in the colour property, so code that looks colours up
  // must treat these rows apart. The five ids match the count of 5 above.
  std::set<std::string> stateColored;
  varnel_test::forEachSet(BlockProp::COLOR, [&](std::string_view id, const Dyn& v) {
    // Uses emplace because a string_view does not convert to std::string implicitly, as insert
    // would need.
    if (v.asString() == "state") stateColored.emplace(id);
  });
  EXPECT_EQ(stateColored, (std::set<std::string>{"gs", "carpet", "cloth", "bdgs", "bdcloth"}));

  // A set keeps distinct values only: the 53 rows with a life share these 12.
  std::set<int> lives;
  varnel_test::forEachSet(BlockProp::LIFE, [&](std::string_view, const Dyn& v) { lives.insert(v.asInt()); });
  EXPECT_EQ(lives, (std::set<int>{10, 33, 60, 132, 140, 200, 251, 350, 1000, 1562, 2500, 3000}));
  std::set<double> strengths;
  // Twelve of the strengths are stored as Int and eight as Float, so they are read as floating
  // point to fall into one set. Exact comparison works because whole and half numbers have exact
  // binary forms.
  varnel_test::forEachSet(BlockProp::HIT_STRENGTH,
                          [&](std::string_view, const Dyn& v) { strengths.insert(v.asFloat()); });
  EXPECT_EQ(strengths, (std::set<double>{1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5.5, 6, 7}));

  std::map<std::string, std::string> extras;
  varnel_test::forEachSet(BlockProp::DEFAULT_ITEM_EXTRA, [&](std::string_view id, const Dyn& v) {
    // Only the "type" field of the default extra is compared, so other fields in these records
    // could change without failing here.
    extras[std::string(id)] = v.get("type").asString();
  });
  EXPECT_EQ(extras, (std::map<std::string, std::string>{{"carpet", "white"},
                                                        {"cloth", "white"},
                                                        {"dye", "gray"},
                                                        {"bed", "white"},
                                                        {"bdcloth", "white"},
                                                        {"megg", "pig"},
                                                        {"potion", "empty"},
                                                        {"mh", "zombie"}}));
}

TEST_F(BlockVocabularyTest, PropertiesThatGoTogether) {
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string_view id = BlockData::idAt(i);
    // Tests for presence, not truth: a property explicitly set to false still counts as set.
    auto set = [&](BlockProp p) { return !BlockData::get(id, p).isNull(); };
    // Each bool adds 0 or 1, so the sum is the number of material flags on the row; none at all is
    // allowed.
    int materials =
        set(BlockProp::IS_STONE) + set(BlockProp::IS_WOOD) + set(BlockProp::IS_GRASS) + set(BlockProp::IS_MUSH);
    EXPECT_LE(materials, 1) << id << " has more than one material";
    // TOOL needs its value, as 326 rows set it to false and presence would call them tools. The
    // counts above also give 380 rows a name but only 379 a TOOL, so this reads a null as well.
    bool isTool = BlockData::get(id, BlockProp::TOOL).asBool();
    EXPECT_EQ(isTool, set(BlockProp::LIFE)) << id << ": tools are exactly the rows with a life";
    if (isTool) {
      // Tools must not stack, whether or not their row is marked unstackable, so the limit is
      // checked through getMaxStack rather than the property.
      EXPECT_EQ(BlockData::getMaxStack(id), 1) << id;
    }
    EXPECT_EQ(set(BlockProp::ENCHANTABLE), set(BlockProp::ENCHANT_TYPE)) << id;
    // Enchantable rows are the tools without "scepter", plus "ebook": 53 - 1 + 1 = 53, which
    // agrees with the count expected above.
    EXPECT_EQ(set(BlockProp::ENCHANTABLE), (isTool && id != "scepter") || id == "ebook") << id;
  }
}

}  // namespace
