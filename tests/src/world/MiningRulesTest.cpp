// Who may mine what, how many frames it takes, what the general rule drops and when the tool wears.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/world/FakeWorld.hpp"
#include "world/MiningRules.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel_test::item;
using varnel_test::key;

class MiningRulesTest : public varnel_test::RulesTest {};

TEST_F(MiningRulesTest, WhoMayMineWhat) {
  struct Case {
    const char* block;
    int32_t gamemode;
    Dyn canDestroy;  // the held item's list, for adventure mode
    bool expected;
  };
  auto list = [](std::initializer_list<Dyn> v) { return Dyn::array(v); };
  const std::vector<Case> cases{
      {"air", 1, Dyn(), false},
      {"wr", 1, Dyn(), false},  // liquids never
      {"br", 0, Dyn(), false},  // bedrock only in creative
      {"br", 1, Dyn(), true},
      {"r", 0, Dyn(), true},
      {"r", 2, Dyn(), false},  // adventure without a list breaks nothing
      {"r", 2, list({"stone"}), true},
      {"dt", 2, list({"stone"}), false},
      {"r", 2, list({"all", "stone"}), false},
      {"dt", 2, list({"all", "stone"}), true},
  };
  for (const Case& c : cases) {
    world.put(0, 0, c.block);
    world.gamemode = c.gamemode;
    Dyn extras = Dyn::record();
    if (!c.canDestroy.isNull()) extras.set("canDestroy", c.canDestroy);
    hold(item("WoodenPickaxe", 1, 0, extras));
    EXPECT_EQ(game.canMineBlock(0, 0), c.expected) << c.block << " in mode " << c.gamemode;
  }
}

TEST_F(MiningRulesTest, MiningTimesAtFiftyFramesPerSecond) {
  struct Case {
    const char* block;
    const char* held;
    std::vector<const char*> enchantments;
    bool inWater;
    Dyn capExtras;   // the worn cap's extras; null for a cap slot without any
    int32_t frames;  // the countdown; -1: mining does not start
  };
  Dyn plainCap = Dyn::record();
  Dyn aquaCap = Dyn::record({{"aguaAffinity", Dyn("enchant")}});
  const std::vector<Case> cases{
      {"r", "air", {}, false, plainCap, 400},  // 200 twenty-fifths by hand
      {"r", "WoodenPickaxe", {}, false, plainCap, 50},
      {"r", "WoodenPickaxe", {}, true, plainCap, 100},                              // 50 under water
      {"r", "WoodenPickaxe", {"efficiency1"}, true, plainCap, 70},                  // floor(25 x 0.7 x 2) = 35
      {"r", "WoodenPickaxe", {"efficiency2"}, false, plainCap, 20},                 // 25 x 0.4 = 10
      {"r", "WoodenPickaxe", {"efficiency1", "efficiency2"}, false, plainCap, 34},  // 0.7 only: 17.5
      {"r", "WoodenPickaxe", {}, true, aquaCap, 50},                                // aqua affinity keeps the dry time
      {"r", "WoodenPickaxe", {}, true, Dyn(), 50},                                  // a cap slot without extras too
      {"r", "air", {}, true, aquaCap, 800},                                         // the hand ignores the cap
      {"r", "WoodenAxe", {}, false, plainCap, 400},  // an unlisted tool uses the hand time
      {"r", "GoldPickaxe", {}, false, plainCap, 2},  // 1 twenty-fifth is 2 frames
      {"in", "WoodenPickaxe", {}, false, plainCap, 240},
      {"portalstone", "DiamondPickaxe", {}, false, plainCap, 240},  // hand time for a group member
      {"dmore", "air", {}, false, plainCap, -1},                    // no "None": only listed tools
      {"dmore", "WoodenAxe", {}, false, plainCap, -1},
      {"dmore", "WoodenPickaxe", {}, false, plainCap, -1},
      {"dmore", "IronPickaxe", {}, false, plainCap, 30},
      {"b", "air", {}, false, plainCap, -1},  // no mining map at all
  };
  for (const Case& c : cases) {
    world.put(0, 0, c.block);
    varnel_test::CountingBlock& block = world.blockAt(0, 0);
    block.goingIn = block.miningCountdown = -1;
    Dyn extras = Dyn::record();
    for (const char* e : c.enchantments) extras.set(e, Dyn("enchant"));
    hold(item(c.held, 1, 0, extras));
    world.armor[0] = Dyn::array({Dyn("air"), Dyn(0), c.capExtras});
    game.movement.inWater = c.inWater;
    game.placeDelay = 6;
    game.startMiningBlock(0, 0);
    EXPECT_EQ(block.miningCountdown, c.frames) << c.block << " with " << c.held;
    EXPECT_EQ(block.goingIn, c.frames) << c.block << " with " << c.held;
    EXPECT_EQ(game.currentlyMining, c.block);
    EXPECT_EQ(game.mouse.interactLock, 1);
    EXPECT_EQ(game.placeDelay, c.frames < 0 ? 6 : 0) << "a refused start leaves the delay alone";
  }
}

TEST_F(MiningRulesTest, CountdownDividesByTwentyFiveFirst) {
  struct Case {
    double fps, time;
    int32_t frames;
  };
  // 29 / 25 x 50 is just below 58 in double arithmetic.
  for (const Case& c : std::vector<Case>{{50, 29, 57}, {50, 0.8, 2}, {50, 1, 2}, {50, 200, 400}, {30, 25, 30}}) {
    Game::set_fps(c.fps);
    EXPECT_EQ(varnel::mining_rules::miningFrames(c.time), c.frames) << c.time << " at " << c.fps;
  }
}

TEST_F(MiningRulesTest, CreativeBreaksOnTheNextFrameUnlessASwordIsHeld) {
  world.gamemode = 1;
  for (const char* held : {"air", "WoodenPickaxe", "DiamondSword"}) {
    for (const char* block : {"r", "b", "pf"}) {
      world.put(0, 0, block);
      varnel_test::CountingBlock& b = world.blockAt(0, 0);
      b.goingIn = b.miningCountdown = -1;
      hold(item(held));
      game.startMiningBlock(0, 0);
      bool sword = std::string(held).ends_with("Sword");
      if (!sword) {
        EXPECT_EQ(b.goingIn, 1) << block << " with " << held;
        EXPECT_EQ(b.miningCountdown, 0);
        EXPECT_EQ(game.placeDelay, 4);
      } else if (std::string(block) == "r") {
        EXPECT_EQ(b.miningCountdown, 400) << "a sword mines in the survival time";
      } else {
        EXPECT_EQ(b.miningCountdown, -1) << block << " has no mining time for a sword";
      }
    }
  }
}

TEST_F(MiningRulesTest, GeneralDropsAndToolWear) {
  struct Case {
    const char* block;
    const char* held;
    int32_t gamemode;
    bool natural;
    const char* drop;  // "" for nothing
    int32_t wear;      // the held item's damage afterwards
  };
  const std::vector<Case> cases{
      {"r", "air", 0, false, "", 0},  // stone by hand: nothing
      {"r", "WoodenPickaxe", 0, false, "cs", 1},
      {"r", "WoodenAxe", 0, false, "", 0},       // neither listed nor grouped: no wear, no drop
      {"in", "WoodenPickaxe", 0, false, "", 1},  // listed but outside the group
      {"in", "StonePickaxe", 0, false, "in", 1},
      {"portalstone", "DiamondPickaxe", 0, false, "portalstone", 1},  // grouped, not listed
      {"cake", "air", 0, false, "", 0},                               // dropDifferent "na"
      {"farm", "air", 0, false, "dt", 0},
      {"dt", "WoodenShovel", 0, false, "dt", 1},
      {"dt", "Shear", 0, false, "dt", 0},       // shears wear only by their own rules
      {"r", "air", 0, true, "cs", 0},           // broken by the world: no group test
      {"r", "WoodenPickaxe", 1, false, "", 0},  // creative: nothing drops, nothing wears
  };
  for (const Case& c : cases) {
    world.drops.clear();
    world.gamemode = c.gamemode;
    hold(item(c.held));
    varnel::mining_rules::dropAndWear(world, 3, 4, c.block, c.natural);
    if (std::string(c.drop).empty()) {
      EXPECT_TRUE(world.drops.empty()) << c.block << " with " << c.held;
    } else {
      ASSERT_EQ(world.drops.size(), 1u) << c.block << " with " << c.held;
      EXPECT_EQ(world.drops[0].item.get(0).asString(), c.drop);
      EXPECT_EQ(world.drops[0].x, 3.5);
      EXPECT_EQ(world.drops[0].y, -4.5) << "the centre of the cell in entity coordinates";
    }
    EXPECT_EQ(world.held.get(2).asInt(), c.wear) << c.block << " with " << c.held;
  }
}

TEST_F(MiningRulesTest, ABedHalfDropsTheBedInItsColour) {
  world.setState(2, 1, Dyn("red"));
  varnel::mining_rules::dropAndWear(world, 2, 1, "bed1", true);
  ASSERT_EQ(world.drops.size(), 1u);
  EXPECT_EQ(world.drops[0].item.get(0).asString(), "bed");
  EXPECT_EQ(world.drops[0].item.get(3).get("type").asString(), "red");
}

TEST_F(MiningRulesTest, DropsStartWithTheKindsDefaultExtras) {
  struct Case {
    const char* type;
    Dyn extras;
    const char* expectedType;  // the "type" extra; null: no extras at all
  };
  const std::vector<Case> cases{
      {"megg", Dyn(), "pig"},
      {"megg", Dyn::record({{"type", Dyn("cow")}}), "cow"},  // what is passed in wins
      {"potion", Dyn(), "empty"},
      {"st", Dyn(), nullptr},
  };
  for (const Case& c : cases) {
    world.drops.clear();
    game.addDrop(c.type, 1, -2, 2, Dyn(), c.extras);
    ASSERT_EQ(world.drops.size(), 1u) << c.type;
    Dyn dropped = world.drops[0].item;
    EXPECT_EQ(dropped.get(1).asInt(), 2);
    EXPECT_TRUE(dropped.get(2).deepEquals(Dyn(0)));
    if (c.expectedType) {
      EXPECT_EQ(dropped.get(3).get("type").asString(), c.expectedType) << c.type;
    } else {
      EXPECT_EQ(dropped.get(3).size(), 0u) << c.type;
    }
  }
  // The dropped item owns its extras: changing them leaves the table alone.
  world.drops[0].item.get(3).set("type", Dyn("changed"));
  game.addDrop("megg", 0, 0);
  EXPECT_EQ(world.drops.back().item.get(3).get("type").asString(), "pig");

  world.drops.clear();
  for (const char* nothing : {"na", "air", "undefined", ""}) game.addDrop(nothing, 0, 0);
  game.addDrop("st", 0, 0, 0);
  EXPECT_TRUE(world.drops.empty()) << "empty ids and counts below 1 drop nothing";
}

}  // namespace
