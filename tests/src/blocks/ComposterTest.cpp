// Composting: the level rises with the chance of the kind put in; a full composter gives bone meal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/ComposterRules.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel_test::item;
using varnel_test::key;

class ComposterTest : public varnel_test::RulesTest {};

TEST_F(ComposterTest, UsingAComposter) {
  struct Case {
    Dyn level;  // null: no entry yet
    const char* held;
    int32_t gamemode;
    std::vector<double> draws;  // the chance draw, then the sound's
    int32_t levelAfter;
    int32_t heldAfter;
    bool boneMeal;
  };
  const std::vector<Case> cases{
      {Dyn(5), "seed", 0, {}, 0, 3, true},  // full: bone meal, the hand keeps its item
      {Dyn(3), "r", 0, {}, 3, 3, false},    // not compostable: nothing happens
      {Dyn(3), "air", 0, {}, 3, 0, false},
      {Dyn(2), "sl", 0, {0.5}, 2, 2, false},          // 1/6 against 0.5: used, but the level stays
      {Dyn(2), "lv3", 0, {0.99, 0.0}, 3, 2, false},   // a chance of 1 always rises
      {Dyn(), "seed", 0, {0.25, 0.5}, 1, 2, false},   // 0.25 against 0.25 rises; the entry starts at 0
      {Dyn(4), "mels", 0, {0.05}, 4, 2, false},       // 1/24
      {Dyn(4), "mels", 1, {0.04, 0.9}, 5, 2, false},  // creative uses the item too
  };
  for (const Case& c : cases) {
    world.states.clear();
    world.drops.clear();
    world.sounds.clear();
    world.gamemode = c.gamemode;
    if (!c.level.isNull()) world.setState(4, 2, c.level);
    world.put(4, 2, "cmp");
    varnel_test::CountingBlock& block = world.blockAt(4, 2);
    block.stateUpdates = 0;
    hold(item(c.held, std::string(c.held) == "air" ? 0 : 3));
    varnel_test::scriptRandom(c.draws);
    varnel::composter_rules::useComposter(world, 4, 2);
    EXPECT_EQ(world.getState(4, 2).asInt(), c.levelAfter) << c.held << " at " << c.level.toString();
    EXPECT_EQ(world.held.get(1).asInt(), c.heldAfter) << c.held;
    EXPECT_EQ(!world.drops.empty(), c.boneMeal) << c.held;
    if (c.boneMeal) {
      EXPECT_EQ(world.drops[0].item.get(0).asString(), "bonem");
      EXPECT_EQ(world.drops[0].y, -3.0) << "thrown from the middle of the top edge";
      ASSERT_EQ(world.sounds.size(), 1u);
      EXPECT_EQ(world.sounds[0].name, "smush");
    }
    bool rose = c.levelAfter > c.level.asInt() || c.boneMeal;
    EXPECT_EQ(block.stateUpdates, rose ? 1 : 0) << c.held;
  }
}

TEST_F(ComposterTest, ADispenserCompostsUntilFull) {
  using varnel::composter_rules::Composted;
  using varnel::composter_rules::dispenseIntoComposter;
  EXPECT_EQ(dispenseIntoComposter(world, 0, 0, "pk"), Composted::REFUSED) << "a never-used composter takes nothing";
  EXPECT_TRUE(world.getState(0, 0).isNull());
  world.setState(0, 0, Dyn(4));
  varnel_test::scriptRandom({0.1});
  EXPECT_EQ(dispenseIntoComposter(world, 0, 0, "pk"), Composted::RAISED);
  EXPECT_EQ(world.getState(0, 0).asInt(), 5);
  EXPECT_EQ(dispenseIntoComposter(world, 0, 0, "pk"), Composted::REFUSED) << "a full composter takes nothing";
  world.setState(0, 0, Dyn(1));
  EXPECT_EQ(dispenseIntoComposter(world, 0, 0, "r"), Composted::REFUSED);
  varnel_test::scriptRandom({0.9});
  EXPECT_EQ(dispenseIntoComposter(world, 0, 0, "lv"), Composted::TAKEN) << "used even when the level stays";
  EXPECT_EQ(world.getState(0, 0).asInt(), 1);
}

}  // namespace
