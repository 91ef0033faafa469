// Tool and armour wear with the unbreaking chances, and the damage of melee hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "player/MeleeRules.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/WearRules.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockTraits;
using varnel_test::item;

// Runs the wear and melee rules over tables of cases, with the random draws scripted so that each
// chance has one known outcome. Held items and armour take a round trip through the fixture's
// world: a row puts its piece in, runs one wear step on game, and compares what the world then
// holds by content. The bar, repair, command and damage rules are called directly and need no
// world state.
class WearRulesTest : public varnel_test::RulesTest {};

// Extras keep an enchantment under its own name as the key, so a list of names is enough here. The
// wear tests pass "unbreakable" through it as well.
Dyn enchanted(std::initializer_list<const char*> keys) {
  Dyn extras = Dyn::record();
  for (const char* k : keys) extras.set(k, Dyn("enchant"));
  return extras;
}

// The levels read their draw in opposite ways: 1 and 2 wear on a floor other than 0, 3 and 4 on a
// floor of 0. A draw of 0.2 therefore spares unbreaking1 but wears unbreaking4.
TEST_F(WearRulesTest, UnbreakingLetsOneStepInNWear) {
  struct Case {
    const char* enchantment;  // null: none
    double draw;
    bool wears;
  };
  const std::vector<Case> cases{
      {"unbreaking1", 0.2, false}, {"unbreaking1", 0.5, true},   // floor(3r) != 0: 2/3
      {"unbreaking2", 0.4, false}, {"unbreaking2", 0.6, true},   // floor(2r) != 0: 1/2
      {"unbreaking3", 0.3, true},  {"unbreaking3", 0.4, false},  // floor(3r) == 0: 1/3
      {"unbreaking4", 0.2, true},  {"unbreaking4", 0.3, false},  // floor(4r) == 0: 1/4
  };
  for (const Case& c : cases) {
    varnel_test::scriptRandom({c.draw});
    EXPECT_EQ(varnel::wear_rules::unbreakingLetsWear(enchanted({c.enchantment})), c.wears)
        << c.enchantment << " " << c.draw;
  }
  varnel_test::scriptRandom({});
  EXPECT_TRUE(varnel::wear_rules::unbreakingLetsWear(Dyn::record()))
      << "without unbreaking every step wears, with no draw";
  // This draw tells the two levels apart: floor(3 x 0.2) = 0 spares the tool at level 1, while
  // floor(4 x 0.2) = 0 would wear it at level 4. The false answer shows that level 1 decided.
  varnel_test::scriptRandom({0.2});
  EXPECT_FALSE(varnel::wear_rules::unbreakingLetsWear(enchanted({"unbreaking1", "unbreaking4"})))
      << "the first level found counts";
}

TEST_F(WearRulesTest, HeldToolWear) {
  struct Case {
    Dyn held;
    int32_t gamemode;
    Dyn after;  // the held item afterwards
  };
  Dyn empty = varnel::ItemView::emptyItem();
  const std::vector<Case> cases{
      {item("WoodenPickaxe", 1, 10), 0, item("WoodenPickaxe", 1, 11)},
      {item("WoodenPickaxe", 1, 59), 0, empty},  // wear reaches life 60: the tool breaks
      {item("WoodenPickaxe", 1, 59, enchanted({"unbreakable"})), 0,
       item("WoodenPickaxe", 1, 59, enchanted({"unbreakable"}))},
      {item("WoodenPickaxe", 1, 10), 1, item("WoodenPickaxe", 1, 10)},  // creative
      {item("bl", 1, 3), 0, item("bl", 1, 3)},                          // balloons wear in flight
      {item("spear", 1, 0), 0, item("spear", 1, 0)},                    // no life: never wears
      {item("air", 0, 0), 0, item("air", 0, 0)},
  };
  for (const Case& c : cases) {
    hold(c.held);
    // Set for every row, or the creative row's 1 would carry over to the rows after it. Those
    // expect no wear either and would then pass whatever the rule did.
    world.gamemode = c.gamemode;
    game.damageTool();
    EXPECT_TRUE(world.held.deepEquals(c.after)) << c.held.toString() << " became " << world.held.toString();
  }
}

TEST_F(WearRulesTest, ArmourWear) {
  struct Case {
    Dyn piece;
    double amount;
    Dyn after;
    int redraws;
  };
  // A worn piece has three fields, type, wear and extras, with no count between them as an item
  // has.
  auto piece = [](const char* type, int32_t wear, Dyn extras = Dyn::record()) {
    return Dyn::array({Dyn(type), Dyn(wear), extras});
  };
  Dyn none = piece("air", 0);
  const std::vector<Case> cases{
      {piece("IronCap", 10), 2.4, piece("IronCap", 12), 0},  // floor(2.4 + 0.5)
      {piece("IronCap", 10), 2.5, piece("IronCap", 13), 0},
      {piece("IronCap", 199), 1, none, 1},  // life 200 reached: removed
      {piece("IronCap", 10, enchanted({"unbreakable"})), 5, piece("IronCap", 10, enchanted({"unbreakable"})), 0},
      {piece("SnowCap", 0), 5, piece("SnowCap", 0), 0},  // hats have no life
      {none, 5, none, 0},
  };
  for (const Case& c : cases) {
    world.armor[0] = c.piece;
    // Cleared per row so that the count belongs to this piece alone; just the row whose piece is
    // removed expects a redraw.
    world.armorRedraws = 0;
    game.damageArmor(0, c.amount);
    EXPECT_TRUE(world.armor[0].deepEquals(c.after)) << c.piece.toString() << " became " << world.armor[0].toString();
    EXPECT_EQ(world.armorRedraws, c.redraws);
  }
}

TEST_F(WearRulesTest, DurabilityBarRepairAndAnvil) {
  EXPECT_EQ(BlockTraits::durabilityBar("WoodenPickaxe", 30), 13);  // ceil(26 x 0.5)
  // The bar rounds up, so the first wear still shows it full: 26 x 59 / 60 = 25.6 gives 26. One
  // step before breaking, 26 / 60 = 0.43 still gives 1.
  EXPECT_EQ(BlockTraits::durabilityBar("WoodenPickaxe", 1), 26);
  EXPECT_EQ(BlockTraits::durabilityBar("WoodenPickaxe", 59), 1);
  EXPECT_EQ(BlockTraits::durabilityBar("WoodenPickaxe", 0), -1) << "no bar before the first wear";
  EXPECT_EQ(BlockTraits::durabilityBar("r", 5), -1) << "no bar for a kind that is no tool";

  // The grid's repair keeps the fraction of its constant.
  EXPECT_EQ(BlockTraits::repairedWear("WoodenPickaxe", 40, 30), 2.500000000000014);
  // The two tools have 50 and 40 of their 60 left, more than one tool can hold, so the wear stops
  // at 0.
  EXPECT_EQ(BlockTraits::repairedWear("WoodenPickaxe", 10, 20), 0.0);

  // Each material item takes a third of a life off, not below 0.
  EXPECT_EQ(BlockTraits::anvilRepairedWear("WoodenPickaxe", 50, 1), 30.0);
  // EXPECT_EQ compares doubles exactly, so the expected value is written as the calculation, about
  // 32.67, and not as a rounded number.
  EXPECT_EQ(BlockTraits::anvilRepairedWear("IronPickaxe", 200, 2), 200 - 2 * (251 / 3.0));
  // Three items would take off 3 x 20 = 60 from a wear of 50.
  EXPECT_EQ(BlockTraits::anvilRepairedWear("WoodenPickaxe", 50, 3), 0.0);

  // A negative damage in a command counts back from life for tools and unstackable kinds.
  EXPECT_EQ(BlockTraits::commandWear("WoodenPickaxe", -10), 50.0);
  EXPECT_EQ(BlockTraits::commandWear("WoodenPickaxe", 7), 7.0);
  // A block does not count back from a life, so the negative number comes through unchanged.
  EXPECT_EQ(BlockTraits::commandWear("r", -10), -10.0);
}

TEST_F(WearRulesTest, MeleeDamageAndCriticals) {
  struct Case {
    const char* held;
    int32_t bonus;
    bool falling;
    // The falling sword rows each script one draw; the falling hand gets its extra 1 without any.
    std::vector<double> draws;
    int32_t damage;
  };
  // With bonus 3 the sword starts at 5.5 + 3 = 8.5, the lowest draw adds floor(2.4) = 2, and 10.5
  // ends as 10.
  const std::vector<Case> cases{
      {"IronSword", 0, false, {}, 5},  // hitStrength 5.5 truncates
      {"air", 0, false, {}, 1},        // the hand
      {"r", 0, false, {}, 1},          // a block is no weapon
      {"spear", 0, false, {}, 2},
      {"air", 0, true, {}, 2},           // a falling hand adds 1
      {"air", -3, false, {}, 1},         // never below 1
      {"IronSword", 0, true, {0.5}, 7},  // 5 + floor((30 + 10) x 5 / 100)
      {"IronSword", 0, true, {0.99}, 7},
      {"IronSword", 3, true, {0.0}, 10},  // 8.5 + floor(30 x 8 / 100)
      {"DiamondSword", 0, true, {0.99}, 10},
  };
  for (const Case& c : cases) {
    varnel_test::scriptRandom(c.draws);
    EXPECT_EQ(varnel::melee_rules::meleeDamage(c.held, c.bonus, c.falling), c.damage) << c.held << " bonus " << c.bonus;
  }
}

}  // namespace
