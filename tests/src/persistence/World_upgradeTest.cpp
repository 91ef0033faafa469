// Upgrading older saves: version numbers, which steps run for which stored version, the steps
// themselves on small save maps, and the renames of old item and block ids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::MobRecord;
using varnel::World;

// The fixture rebuilds the static state that the upgrade chain leans on, block data and the random
// source, before a test and clears it afterwards, so no test sees what another one left.
class WorldUpgrade : public testing::Test {
 protected:
  void SetUp() override {
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    // With the source fixed at 0.5, values drawn during a step can be checked exactly, such as the
    // 35 on the skeleton's bow.
    quorant::Random::setSource([] { return 0.5; });
    world = std::make_shared<World>();
  }
  void TearDown() override {
    world.reset();
    quorant::Random::reset();
    varnel::BlockData::reset();
  }
  // Runs the chain on a save map as the loader does, for a stored version (none: no key).
  void upgrade(const Dyn& save, std::optional<std::string> version = std::nullopt) {
    // The chain takes the stored version from the world, not from the save map, so this must be
    // set before the call. A missing version becomes the empty text, which counts as 0 just as
    // null does, and so the whole chain runs.
    world->worldVer = version.value_or("");
    // The save is passed as const, yet the steps change it in place: callers read the result from
    // the same Dyn they handed in.
    world->updateWorldVersion(save);
  }
  // Builds an item in its four-element form: id, count, 0, extras. The default extras map is made
  // anew on each call, so two items built this way do not share one.
  static Dyn item(const char* type, int count = 1, Dyn extras = Dyn::map()) {
    return Dyn::array({Dyn(type), Dyn(count), Dyn(0), extras});
  }
  std::shared_ptr<World> world;
};

TEST_F(WorldUpgrade, VersionNumbersOrderVersionsWithLaterOnesCountedAsTwo) {
  // The parts are weighted by thousands, with at least four places: 1.29.1 gives 1*10^9 + 29*10^6
  // + 1*10^3 = 1029001000. From 1.30.4 on, a leading 1 counts as 2, hence 2030004000. A fifth part
  // shifts the others up once more, so 1.0.0.0.1 becomes 10^12 + 1. The text 0x1f reads as 31, and
  // numbers too large for 64 bits stop at the limits.
  const std::pair<std::optional<std::string>, int64_t> cases[] = {
      {std::nullopt, 0},
      {"", 0},
      {"1", 1000000000},
      {"1.5", 1005000000},
      {"1.29.1", 1029001000},
      {"1.30.3", 1030003000},
      {"1.30.4", 2030004000},
      {"1.30.10", 2030010000},
      {"1.31", 2031000000},
      {"1.31.1", 2031001000},
      {"1.x", 2000000000},
      {"2.5.1", 2005001000},
      {"1.2.3.4", 1002003004},
      {" 1.0x1f", 1031000000},
      {"3.0", 3000000000},
      {"2.148", 2148000000},
      {"1.0.0.0.1", 1000000000001},
      {"1234567890123456789012345678901234567890", INT64_MAX},
      {"-1234567890123456789012345678901234567890", INT64_MIN},
  };
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text.value_or("(null)"));
    EXPECT_EQ(World::versionToNumber(text), number);
  }
  // These three must rank above the current version, because a stored version that compares as
  // newer gets no steps.
  EXPECT_GT(World::versionToNumber("3.0"), World::versionToNumber("1.31.1"));
  EXPECT_GT(World::versionToNumber("2.148"), World::versionToNumber("1.31.1"));
  EXPECT_GT(World::versionToNumber("1.0.0.0.1"), World::versionToNumber("1.31.1"));
}

// One save map in which every step leaves a mark of its own.
TEST_F(WorldUpgrade, EachStoredVersionRunsTheStepsNewerThanIt) {
  // A fresh save is built for each case, since the upgrade alters the map it is given and marks
  // from one case would otherwise show up in the next.
  auto marked = [] {
    Dyn chicken = Dyn::map({{"type", Dyn("chicken")},
                            {"handItems", Dyn::array({Dyn::array({Dyn("ShadesCap"), Dyn(1), Dyn(0), Dyn::map()})})},
                            {"armor", Dyn::array()},
                            {"armorDropChances", Dyn::array({Dyn(0.085)})}});
    return Dyn::map({{"achieve", Dyn(1)},
                     {"inventoryList", Dyn::array({Dyn::array({Dyn("clothred"), Dyn(1), Dyn(0), Dyn()})})},
                     {"creative", Dyn(true)},
                     {"mobs1", Dyn::map({{"c", chicken}})},
                     {"onFire1", Dyn::map({{"blockX0Y0", Dyn(true)}})},
                     {"balloons1", Dyn::map({{"b", Dyn::map({{"x", Dyn(300)}})}})},
                     {"scene1", Dyn::array({Dyn::array({Dyn("cl")})})}});
  };
  // The marks are read after the whole chain has run, so a step's mark has to survive the later
  // steps. The order of the names in the text comes from the order of these checks: the result
  // proves which steps ran, not the sequence they ran in.
  auto stepsRun = [](const Dyn& s) {
    std::string ran;
    if (s.get("achieve").isArray()) ran += "1.27 ";
    if (s.get("inventoryList").get(0).get(0).asString() == "cloth") ran += "1.28 ";
    if (s.has("gamemode")) ran += "1.29 ";
    // The cap is the only thing in the chicken's hands, so an empty list means that it was moved
    // out.
    if (s.get("mobs1").get("c").get("handItems").size() == 0) ran += "1.29.1 ";
    if (!s.get("onFire1").has("blockX0Y0")) ran += "1.30 ";
    // The balloon starts at x = 300 pixels; at 30 pixels to a block the converted value is 10.
    if (s.get("balloons1").get("b").get("x").asFloat() == 10) ran += "2.0 ";
    if (s.get("scene1").get(0).get(0).asString() == "clore") ran += "1.30.4 ";
    return ran;
  };
  // A step runs only if its number is greater than the stored one, so 1.29 does not repeat its own
  // step. Step 2.0 is 2000000000, which lies between 1.30.3 (1030003000) and 1.30.4 (2030004000).
  // That is why 1.30.2 still gets the scaling, while a save marked 2.0 gets only the 1.30.4 step.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "1.27 1.28 1.29 1.29.1 1.30 2.0 1.30.4 "},
      {"1.27", "1.28 1.29 1.29.1 1.30 2.0 1.30.4 "},
      {"1.29", "1.29.1 1.30 2.0 1.30.4 "},
      {"1.30.2", "2.0 1.30.4 "},
      {"2.0", "1.30.4 "},
      {"1.30.4", ""},
      {"1.31", ""},
      {"3.0", ""},
      {"1234567890123456789012345678901234567890", ""},
      {"-1234567890123456789012345678901234567890", "1.27 1.28 1.29 1.29.1 1.30 2.0 1.30.4 "},
  };
  for (const auto& [version, expected] : cases) {
    SCOPED_TRACE(version.value_or("(none)"));
    Dyn save = marked();
    upgrade(save, version);
    EXPECT_EQ(stepsRun(save), expected);
    // Both the save and the world end up stamped with the current version, even where no step ran
    // and where the stored version was higher.
    EXPECT_EQ(save.get("worldVer").asString(), "1.31.1");
    EXPECT_EQ(world->worldVer, "1.31.1");
  }
}

TEST_F(WorldUpgrade, OldAchievementCountsBecomeFlags) {
  // Upgrades a save holding only the old count and returns the length of the new list with the
  // indexes set to 1. Checking the length as well shows that the list ends at its highest flag:
  // for 9 that is index 14, so 15 entries.
  auto flagsOf = [&](Dyn count) {
    Dyn save = Dyn::map({{"achieve", count}});
    upgrade(save, "1.26");
    std::vector<int> ones;
    Dyn list = save.get("achieve");
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
      if (list.get(i).asInt() == 1) ones.push_back(i);
    return std::make_pair(list.size(), ones);
  };
  EXPECT_EQ(flagsOf(Dyn(12)), std::make_pair(size_t{37}, std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9, 14, 35, 36}));
  // A whole number stored as a float is treated as the same count as an integer.
  EXPECT_EQ(flagsOf(Dyn(9.0)), std::make_pair(size_t{15}, std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9, 14}));
  // Counts with no flags to give, here 25, 0 and 1e300, still produce a list, with one entry that
  // is not set.
  EXPECT_EQ(flagsOf(Dyn(25)), std::make_pair(size_t{1}, std::vector<int>{}));
  EXPECT_EQ(flagsOf(Dyn(0)), std::make_pair(size_t{1}, std::vector<int>{}));
  EXPECT_EQ(flagsOf(Dyn(1e300)), std::make_pair(size_t{1}, std::vector<int>{}));
  EXPECT_EQ(flagsOf(Dyn(17)).first, 40u);
  Dyn save = Dyn::map({{"achieve", Dyn(9.5)}});
  upgrade(save, "1.26");
  // A fractional count is not converted at all: the value stays a number instead of becoming a
  // list.
  EXPECT_TRUE(save.get("achieve").deepEquals(Dyn(9.5)));
}

TEST_F(WorldUpgrade, StepsOf127And128ConvertRulesFirstTimesDropsAndOldArrays) {
  // The drops cover the ways an id can look numeric: decimal text, hexadecimal text and a real
  // number. Beside them stand a proper id and an entry too short to have an id at all.
  Dyn save = Dyn::map({
      {"keepInventory", Dyn(false)},
      {"doFireTick", Dyn(true)},
      {"gameRules", Dyn::map({{"old", Dyn(1)}})},
      {"firstTimes", Dyn::map({{"blockX1Y1", Dyn(true)}})},
      {"drops1", Dyn::map({{"d1", Dyn::array({Dyn(0), Dyn(0), Dyn("12")})},
                           {"d2", Dyn::array({Dyn(0), Dyn(0), Dyn("0x1f")})},
                           {"d3", Dyn::array({Dyn(0), Dyn(0), Dyn(4)})},
                           {"d4", Dyn::array({Dyn(0), Dyn(0), Dyn("dt")})},
                           {"d5", Dyn::array({Dyn(0)})}})},
      {"arrows1", Dyn::map({{"a", Dyn::array({Dyn(0), Dyn(1), Dyn(2), Dyn(3), Dyn(4), Dyn(0)})}})},
      {"spears2", Dyn::map({{"s", Dyn::array({Dyn(0), Dyn(1), Dyn(2), Dyn(90)})}})},
      {"toSmelt1", Dyn::map({{"blockX2Y2", Dyn::array({Dyn("ore"), Dyn(2), Dyn("coal"), Dyn(1), Dyn(44), Dyn("ingot"),
                                                       Dyn(3), Dyn(77), Dyn(80)})}})},
      {"fireballs1", Dyn::map({{"k", Dyn::map({{"x", Dyn(1)}})}})},  // already a record: kept
  });
  upgrade(save, "1.26");
  // The rules move from the top level into the map under lower-case names, next to what was there.
  // The day cycle rule was not in the save, so its key is added with null.
  EXPECT_TRUE(save.get("gameRules").deepEquals(Dyn::map(
      {{"old", Dyn(1)}, {"keepinventory", Dyn(false)}, {"dodaylightcycle", Dyn()}, {"dofiretick", Dyn(true)}})));
  EXPECT_FALSE(save.has("firstTimes"));
  EXPECT_TRUE(save.get("firstTimes1").get("blockX1Y1").asBool());
  // Drops with a numeric id are removed. The short entry d5 stays, so a missing id must not be
  // taken for a number.
  EXPECT_EQ(save.get("drops1").keys(), (std::vector<std::string>{"d4", "d5"}));
  EXPECT_DOUBLE_EQ(save.get("arrows1").get("a").get("rotation").asFloat(), M_PI / 2);
  // The expected angles fit degrees turned into radians with a quarter turn added: 90 gives (90 +
  // 90) * pi / 180 = pi, and 0 gives pi / 2.
  EXPECT_DOUBLE_EQ(save.get("spears2").get("s").get("rotation").asFloat(), M_PI);
  Dyn furnace = save.get("toSmelt1").get("blockX2Y2");
  // The nine-element array becomes a record whose key order is checked too. Id and count pairs are
  // widened to full items, while elements 4 and 8 become the fuel timer and its total.
  EXPECT_EQ(furnace.keys(),
            (std::vector<std::string>{"input", "fuel", "smeltTimer", "fuelTimer", "fuelTimerTotal", "output"}));
  EXPECT_TRUE(furnace.get("input").deepEquals(Dyn::array({Dyn("ore"), Dyn(2), Dyn(0), Dyn::map()})));
  EXPECT_EQ(furnace.get("fuelTimer").asInt(), 44);
  EXPECT_EQ(furnace.get("fuelTimerTotal").asInt(), 80);
  EXPECT_TRUE(save.get("fireballs1").get("k").deepEquals(Dyn::map({{"x", Dyn(1)}})));

  // Game rules that are no map are left alone, as is a firstTimes1 already there.
  Dyn odd = Dyn::map({{"keepInventory", Dyn(true)}, {"gameRules", Dyn(3)}, {"firstTimes", Dyn(1)},
                      {"firstTimes1", Dyn(2)}});
  upgrade(odd, "1.26");
  EXPECT_EQ(odd.get("gameRules").asInt(), 3);
  EXPECT_EQ(odd.get("firstTimes").asInt(), 1);
}

TEST_F(WorldUpgrade, Step129TurnsOldMobsAndCartsIntoRecords) {
  // Builds a mob in the old array form: eleven elements common to the kinds, then a tail from
  // index 11 on whose meaning depends on the kind. The vertical speed is given as text to cover
  // saves that hold numbers as strings.
  auto mob = [](std::vector<Dyn> tail, const char* kind) {
    std::vector<Dyn> a{Dyn(kind), Dyn("m1"), Dyn(1), Dyn(10), Dyn(20), Dyn(2.5), Dyn("-0.5"), Dyn(8),
                       Dyn(false), Dyn(true), Dyn(false)};
    a.insert(a.end(), tail.begin(), tail.end());
    return Dyn::array(a);
  };
  Dyn save = Dyn::map({
      {"mobs1", Dyn::map({{"bat", mob({Dyn("x"), Dyn("y")}, "bat")},
                          {"dummy", mob({Dyn("t"), Dyn("skin"), Dyn("Bob")}, "dummy")},
                          {"chicken", mob({Dyn("t"), Dyn("Hen"), Dyn(true)}, "chicken")},
                          {"slime", mob({Dyn("t"), Dyn(30), Dyn("S")}, "slime")},
                          {"wolf", mob({Dyn("t"), Dyn(false), Dyn(true), Dyn("W"), Dyn(3)}, "wolf")},
                          {"skeleton", mob({Dyn("t"), Dyn("Sk")}, "skeleton")},
                          {"pigman", mob({Dyn("t"), Dyn("P"), Dyn(true), Dyn(5)}, "zombiepigman")},
                          {"record", Dyn::map({{"type", Dyn("cow")}})}})},
      {"carts1", Dyn::map({{"old", Dyn::array({Dyn(7), Dyn(1), Dyn(2)})}})},
      {"chests1", Dyn::map({{"ender", Dyn::array({Dyn()})}})},
      {"worldX", Dyn(100)},
      {"spawnPoint2", Dyn::array({Dyn(5)})},
      {"dummyNum", Dyn(3)},
  });
  upgrade(save, "1.28");
  Dyn mobs = save.get("mobs1");
  Dyn bat = mobs.get("bat");
  EXPECT_TRUE(bat.get("name").isNull());
  // 2 from the text "2.5" and 0 from "-0.5"; step 2.0 then halves the speeds.
  EXPECT_TRUE(bat.get("speedX").deepEquals(Dyn(1.0)));
  EXPECT_TRUE(bat.get("speedY").deepEquals(Dyn(0.0)));
  // A new mob's fields in its order, in the save's map form, the keys from elements 8 to 10.
  Dyn fresh = MobRecord::fresh(Dyn("bat"), Dyn("m1"), Dyn(1), Dyn(), Dyn(10), Dyn(20), Dyn(8));
  // Comparing with a newly made mob ties the converted record to the current field list: a field
  // added to new mobs must be filled in by this step as well.
  EXPECT_EQ(bat.keys(), fresh.keys());
  EXPECT_TRUE(bat.isMap() && bat.get("keys").isMap() && bat.get("effects").isMap());
  EXPECT_TRUE(bat.get("keys").deepEquals(Dyn::map({{"left", Dyn(false)}, {"right", Dyn(true)}, {"up", Dyn(false)}})));
  EXPECT_EQ(bat.get("effects").size(), 0u);
  EXPECT_EQ(mobs.get("dummy").get("type").asString(), "spawnskin");
  EXPECT_EQ(mobs.get("dummy").get("skin").asString(), "skin");
  // The checks see the state after the whole chain. For a save from 1.28 that includes the 1.29.1
  // step, which puts a chicken's cap into its armor list.
  EXPECT_TRUE(mobs.get("chicken").get("armor").deepEquals(Dyn::array({item("ShadesCap")})));
  EXPECT_TRUE(mobs.get("chicken").get("armorDropChances").get(0).deepEquals(Dyn(1)));
  EXPECT_DOUBLE_EQ(mobs.get("slime").get("size").asFloat(), 2);
  EXPECT_FALSE(mobs.get("wolf").get("tamed").asBool());
  EXPECT_TRUE(mobs.get("wolf").get("tamedBy").isNull());
  // One draw of the random source per skeleton: 0.5 gives 35.
  EXPECT_TRUE(mobs.get("skeleton").get("handItems").deepEquals(
      Dyn::array({Dyn::array({Dyn("bow"), Dyn(1), Dyn(35), Dyn::map()})})));
  EXPECT_EQ(mobs.get("pigman").get("handItems").get(0).get(0).asString(), "GoldSword");
  EXPECT_FALSE(mobs.get("record").has("direction")) << "a record is not converted again";
  // The new key is built from the array's first element, 7, and the old key does not remain.
  EXPECT_EQ(save.get("carts1").keys(), std::vector<std::string>{"cart7"});
  EXPECT_EQ(save.get("carts1").get("cart7").get("health").asInt(), 3);
  EXPECT_FALSE(save.get("chests1").has("ender"));
  EXPECT_TRUE(save.get("enderChests").get("char").isArray());
  // 275 - 100 and 200 - 0 in the new frame, then from pixels to blocks (step 2.0).
  EXPECT_DOUBLE_EQ(save.get("worldX").asFloat(), 175.0 / 30);
  EXPECT_DOUBLE_EQ(save.get("worldY").asFloat(), 200.0 / 30);
  // The spawn point goes through the same two conversions: x is 275 - 5 = 270 before scaling, and
  // the missing second coordinate counts as 0, giving 200.
  EXPECT_TRUE(save.get("spawnPoint2").deepEquals(Dyn::array({Dyn(270.0 / 30), Dyn(200.0 / 30)})));
  // The save has no creative key, so the game mode falls back to 0.
  EXPECT_EQ(save.get("gamemode").asInt(), 0);
  EXPECT_EQ(save.get("spawnskinNum").asInt(), 3);
}

TEST_F(WorldUpgrade, StepsOf1291To20MoveCapsLightFiresAndScalePositions) {
  // Column 3, row 7 holds a block, matching the key blockX3Y7 in the fire map below.
  Dyn grid = Dyn::array({Dyn(), Dyn(), Dyn(), Dyn::array({Dyn(), Dyn(), Dyn(), Dyn(), Dyn(), Dyn(), Dyn(), Dyn("wd")})});
  Dyn save = Dyn::map({
      {"mobs1", Dyn::map({{"c", Dyn::map({{"type", Dyn("chicken")},
                                         {"handItems", Dyn::array({item("ShadesCap"), item("egg")})},
                                         {"armor", Dyn::array()},
                                         {"armorDropChances", Dyn::array({Dyn(0.085)})},
                                         {"x", Dyn(60)}})},
                          {"n", Dyn::map({{"type", Dyn("chicken")}})}})},
      {"onFire1", Dyn::map({{"blockX3Y7", Dyn(true)}, {"blockX99999999999Y7", Dyn(true)}, {"other", Dyn(1)}})},
      {"scene1", grid},
      {"balloons0", Dyn::map({{"b", Dyn::map({{"x", Dyn(300)}, {"y", Dyn(60)}, {"speedX", Dyn(2)}})}})},
      {"flameballs2", Dyn::map({{"f", Dyn::array({Dyn(7), Dyn(90), Dyn(30), Dyn(4), Dyn(-2), Dyn("newmob5")})}})},
      {"spawnPoint2", Dyn::array({Dyn(60), Dyn(90)})},
      {"worldX", Dyn(1500)},
  });
  // Starting from 1.29 leaves out the 1.29 step, so positions here are only scaled by 30 and not
  // moved into a new frame first.
  upgrade(save, "1.29");
  Dyn chicken = save.get("mobs1").get("c");
  EXPECT_TRUE(chicken.get("handItems").deepEquals(Dyn::array({item("egg")})));
  EXPECT_TRUE(chicken.get("armor").deepEquals(Dyn::array({item("ShadesCap")})));
  EXPECT_EQ(chicken.get("x").asFloat(), 2);
  EXPECT_FALSE(save.get("mobs1").get("n").has("armor")) << "a chicken without its lists is left alone";
  EXPECT_EQ(save.get("scene1").get(3).get(7).asString(), "fire");
  // The column 99999999999 does not fit a 32-bit integer. Its entry is dropped like the valid one,
  // without touching the grid, whereas a key that is not a block name stays.
  EXPECT_EQ(save.get("onFire1").keys(), std::vector<std::string>{"other"});
  // Positions are divided by 30 and speeds by 2: 300 becomes 10 and 2 becomes 1. Fields the
  // balloon lacked are filled with 0.
  EXPECT_TRUE(save.get("balloons0").get("b").deepEquals(
      Dyn::map({{"x", Dyn(10.0)}, {"y", Dyn(2.0)}, {"speedX", Dyn(1.0)}, {"stringX", Dyn(0.0)},
                {"stringY", Dyn(0.0)}, {"speedY", Dyn(0.0)}, {"stringSpeedX", Dyn(0.0)}, {"stringSpeedY", Dyn(0.0)}})));
  // The array turns into a record already in the new units: 90 / 30 = 3 and 4 / 2 = 2. The first
  // element is not carried over, and the shooter's id loses its "new" prefix.
  EXPECT_TRUE(save.get("flameballs2").get("f").deepEquals(Dyn::map(
      {{"x", Dyn(3.0)}, {"y", Dyn(1.0)}, {"speedX", Dyn(2.0)}, {"speedY", Dyn(-1.0)}, {"shotBy", Dyn("mob5")}})));
  EXPECT_TRUE(save.get("spawnPoint2").deepEquals(Dyn::array({Dyn(2.0), Dyn(3.0)})));
  EXPECT_EQ(save.get("worldX").asFloat(), 50);
  // Scaling must not create a coordinate that the save never had.
  EXPECT_FALSE(save.has("worldY"));
}

TEST_F(WorldUpgrade, RenamesMoveTheOldIdsColourIntoItsType) {
  using Rule = World::RenameRule;
  // With the flag set, an id that starts with the old name matches and the rest of it becomes the
  // type: clothred gives cloth with type red. The last field limits a rule to items, to blocks or
  // to neither.
  const std::vector<Rule> wool{{"cloth", "cloth", true, std::nullopt, Rule::BOTH},
                               {"dye", "dye", true, std::nullopt, Rule::ITEM}};
  // Without the flag the whole id has to match. Otherwise this rule would also catch clore and the
  // cloth left by the wool rules, which both begin with cl.
  const std::vector<Rule> ores{{"cl", "clore", false, std::nullopt, Rule::BLOCK}};
  Dyn save = Dyn::map({
      {"inventoryList", Dyn::array({Dyn::array({Dyn("clothred"), Dyn(1), Dyn(0), Dyn()}), item("cloth"),
                                    item("dyeblue"), Dyn(5), Dyn::array({Dyn()}), item("cl")})},
      {"drops1", Dyn::map({{"d", Dyn::array({Dyn(0), Dyn(0), Dyn("clothwhite")})},
                           {"n", Dyn::array({Dyn(0), Dyn(0), Dyn("12cloth")})}})},
      {"scene1", Dyn::array({Dyn::array({Dyn("clothgreen"), Dyn("cloth"), Dyn("dyered"), Dyn("cl"), Dyn("clore"),
                                         Dyn("7"), Dyn("dispense")})})},
      {"states1", Dyn("text")},
      {"chests1", Dyn::map({{"c", Dyn::array({item("clothpink")})}, {"nil", Dyn()}})},
      {"enderChests", Dyn::map({{"char", Dyn::array({Dyn(), item("dyegreen")})}})},
  });
  world->migrateItems(save, wool);
  world->migrateItems(save, ores);
  Dyn inv = save.get("inventoryList");
  // The item had null for its extras, so a map has to be created before the colour can be stored.
  EXPECT_TRUE(inv.get(0).deepEquals(Dyn::array({Dyn("cloth"), Dyn(1), Dyn(0), Dyn::map({{"type", Dyn("red")}})})));
  EXPECT_TRUE(inv.get(1).deepEquals(item("cloth"))) << "no type added";
  EXPECT_EQ(inv.get(2).get(3).get("type").asString(), "blue");
  EXPECT_TRUE(inv.get(5).deepEquals(item("cl"))) << "a block rule leaves items alone";
  EXPECT_EQ(save.get("drops1").get("d").get(2).asString(), "cloth");
  // A drop keeps its id at index 2 and its extras at index 6, so this three-element array is
  // lengthened to make room for the type.
  EXPECT_EQ(save.get("drops1").get("d").get(6).get("type").asString(), "white");
  // The old name must stand at the start of the id; finding it further in is no match.
  EXPECT_EQ(save.get("drops1").get("n").get(2).asString(), "12cloth");
  Dyn column = save.get("scene1").get(0);
  EXPECT_EQ(column.get(0).asString(), "cloth");
  EXPECT_EQ(column.get(1).asString(), "cloth");
  // The dye rule covers items only, so a block with the same kind of id is left as it is.
  EXPECT_EQ(column.get(2).asString(), "dyered");
  EXPECT_EQ(column.get(3).asString(), "clore");
  EXPECT_EQ(column.get(4).asString(), "clore");
  EXPECT_EQ(column.get(5).asString(), "7");
  Dyn states = save.get("states1");
  // For blocks the colour goes into the states map, keyed by column and row. The save held plain
  // text there, which is replaced by a map.
  EXPECT_EQ(states.get("blockX0Y0").asString(), "green");
  EXPECT_EQ(states.get("blockX0Y1").asString(), "");
  // A rename that carries no colour writes no state for its block.
  EXPECT_FALSE(states.has("blockX0Y3"));
  EXPECT_EQ(save.get("chests1").get("c").get(0).get(3).get("type").asString(), "pink");
  // The empty slot before this item and the null chest in chests1 are passed over without stopping
  // the migration.
  EXPECT_EQ(save.get("enderChests").get("char").get(1).get(3).get("type").asString(), "green");
}

}  // namespace
