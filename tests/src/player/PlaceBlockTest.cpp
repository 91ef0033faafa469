// Placing the held block by its kind: the state each kind writes (stairs, slabs, the side a torch
// hangs on, facings, soil, colours, names), the second halves of doors and beds and their
// refusals, signs, anvils and buckets, and what every placement finishes with.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Text.hpp"
#include "src/player/MouseFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using quorant::Point;

class PlaceBlock : public MouseFixture {
 protected:
  // One right press with the held kind aimed at a cell; true when the cell changed.
  bool place(const char* type, int32_t x, int32_t y, Dyn extras = Dyn::record()) {
    std::string before = world->getFG(x, y);
    rightPress(*game, type, x, y, std::move(extras), 5, Target::NONE);
    return world->getFG(x, y) != before;
  }
  int32_t state(int32_t x, int32_t y) { return world->states.get(x, y).asInt(); }
  void clearAround(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) world->setFG(x, y, "air");
  }
};

TEST_F(PlaceBlock, StairsAndSlabsFaceAwayFromThePlayerAndKeepToTheirSupport) {
  struct Case {
    const char* type;
    int32_t x, y;
    bool hanging;  // stone above and air below
    int32_t state;
  };
  const Case cases[] = {
      {"stairr", 22, 10, false, 1}, {"stairr", 18, 10, false, 2}, {"stairr", 22, 11, true, 3},
      {"stairr", 18, 11, true, 4},  {"halfr", 22, 10, false, 1},  {"halfr", 22, 11, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << "," << c.y);
    clearAround(16, 24, 10, 13);
    world->setFG(c.x, 9, "r");
    if (c.hanging) {
      world->setFG(c.x, c.y + 1, "r");
      world->setFG(c.x, c.y - 1, "air");
    }
    ASSERT_TRUE(place(c.type, c.x, c.y));
    EXPECT_EQ(state(c.x, c.y), c.state);
  }
  // Solid on both sides: by the row against the player's.
  clearAround(16, 24, 10, 13);
  world->setFG(22, 11, "r");
  ASSERT_TRUE(place("stairr", 22, 10));
  EXPECT_EQ(state(22, 10), 1);
}

TEST_F(PlaceBlock, TorchesHangOnTheFirstSolidSideFromThePlayersSide) {
  struct Case {
    int32_t x, y;
    std::vector<std::pair<int32_t, int32_t>> stone;
    int32_t state;
  };
  const Case cases[] = {
      {20, 12, {{19, 12}, {21, 12}}, 2},  // the player's column: below, left, right
      {22, 10, {{21, 10}, {23, 10}}, 3},  // right of the player: right, below, left
      {22, 10, {{21, 10}}, 1},            //
      {18, 10, {{17, 10}, {19, 10}}, 2},  // left of the player: left, below, right
      {18, 10, {{19, 10}}, 1},            //
      {22, 12, {{22, 13}}, 0},            // nothing beside or below: refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    clearAround(16, 24, 10, 13);
    for (auto [sx, sy] : c.stone) world->setFG(sx, sy, "r");
    bool placed = place("th", c.x, c.y);
    EXPECT_EQ(placed, c.state != 0);
    if (placed) {
      EXPECT_EQ(state(c.x, c.y), c.state);
    }
  }
}

TEST_F(PlaceBlock, FacingsAndSoil) {
  struct Case {
    const char* type;
    int32_t x, y;
    const char* placed;
    int32_t state;
  };
  const Case cases[] = {
      {"dispense", 22, 10, "dispense", 1},
      {"dispense", 18, 10, "dispense", 2},
      {"dispense", 21, 12, "dispense", 4},
      {"dropper", 21, 10, "dropper", 3},
      {"piston", 22, 10, "piston", 4},
      {"piston", 18, 10, "piston", 2},
      {"piston", 21, 9, "piston", 1},
      {"piston", 21, 10, "piston", 3},
      {"wd", 22, 10, "wd", 2},
      {"hay", 21, 10, "hay", 1},
      {"dt", 22, 10, "dt", 2},
      {"dtg", 22, 10, "dt", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.x << "," << c.y);
    clearAround(16, 24, 10, 13);
    for (int32_t x = 16; x <= 24; ++x) world->setFG(x, 9, "r");
    if (c.y == 9) world->setFG(c.x, 9, "air");
    if (c.y == 12) world->setFG(c.x, 13, "r");
    ASSERT_TRUE(place(c.type, c.x, c.y));
    EXPECT_EQ(world->getFG(c.x, c.y), c.placed);
    EXPECT_EQ(state(c.x, c.y), c.state);
  }
  // A named dispenser keeps its name in the third state.
  clearAround(16, 24, 10, 13);
  place("dispense", 22, 10, Dyn::record({{"nameChange", "Trap"}}));
  EXPECT_EQ(world->states3.get(22, 10).toString(), "Trap");
}

TEST_F(PlaceBlock, DoorsAndBedsTakeTwoCells) {
  struct Case {
    const char* type;
    const char* lower;
    const char* upper;
  };
  for (const Case& c : {Case{"dr", "dr1", "dr2"}, Case{"bbdr", "bdr1", "bdr2"}, Case{"idr", "idr3", "idr4"}}) {
    SCOPED_TRACE(c.type);
    clearAround(16, 24, 10, 13);
    ASSERT_TRUE(place(c.type, 22, 10));
    EXPECT_EQ(world->getFG(22, 10), c.lower);
    EXPECT_EQ(world->getFG(22, 11), c.upper);
    EXPECT_EQ(state(22, 10), 2);
    clearAround(16, 24, 10, 13);
    ASSERT_TRUE(place(c.type, 18, 10));
    EXPECT_EQ(state(18, 10), 1) << "the player on the right";
  }
  // Refused with something above, or nothing below.
  clearAround(16, 24, 10, 13);
  world->setFG(22, 11, "r");
  EXPECT_FALSE(place("dr", 22, 10));
  EXPECT_EQ(game->placeDelay, 0) << "a refusing kind still spent the delay";
  clearAround(16, 24, 10, 13);
  world->setFG(23, 11, "r");
  EXPECT_FALSE(place("dr", 22, 11));
  EXPECT_EQ(count(), "5");

  clearAround(16, 24, 10, 13);
  world->setFG(22, 9, "r");
  ASSERT_TRUE(place("bed", 22, 10, Dyn::record({{"type", "red"}})));
  EXPECT_EQ(world->getFG(22, 10), "bed1");
  EXPECT_EQ(world->getFG(23, 10), "bed2");
  EXPECT_EQ(world->states.get(22, 10).toString(), "red");
  EXPECT_EQ(world->states.get(23, 10).toString(), "red");
  clearAround(16, 24, 10, 13);
  ASSERT_TRUE(place("bed", 22, 10));
  EXPECT_EQ(world->states.get(23, 10).toString(), "white");
  clearAround(16, 24, 10, 13);
  world->setFG(23, 10, "r");
  EXPECT_FALSE(place("bed", 22, 10)) << "no room on the right";
}

TEST_F(PlaceBlock, SignsAnvilsAndBuckets) {
  clearAround(16, 24, 10, 13);
  ASSERT_TRUE(place("sign", 22, 10));
  EXPECT_EQ(world->signs.get(22, 10).toString(), "Enter sign text here");
  EXPECT_EQ(game->inventario->sign, "blockX22Y10");
  EXPECT_NE(game->inventario->currentFrame, 1);
  game->inventario->gotoAndStop(1);
  world->setFG(22, 13, "r");
  EXPECT_FALSE(place("sign", 22, 12)) << "nothing to stand on";

  clearAround(16, 24, 10, 13);
  ASSERT_TRUE(place("anvil", 22, 10, Dyn::record({{"damage", 2}})));
  EXPECT_EQ(state(22, 10), 2);
  // Its own sound at the player, at half volume.
  ASSERT_EQ(game->soundCarousel.count("anvilsound"), 1u);
  auto anvilSound = quorant::AssetManager::getSound(quorant::cat("anvilsound_", game->soundCarousel.at("anvilsound")));
  EXPECT_DOUBLE_EQ(anvilSound->get_volume(), game->getVolumeToPlayer(0, 0) * 0.5);
  EXPECT_DOUBLE_EQ(anvilSound->get_pan(), 0);
  // The anvil passes through the player, so only its own rule keeps it out of a falling block.
  world->fallingBlocks.set("fb1", Dyn::array({Dyn("fb1"), Dyn("sd"), Dyn(23.5), Dyn(-10.5)}));
  EXPECT_FALSE(place("anvil", 23, 10));
  EXPECT_EQ(game->placeDelay, 0);
  world->fallingBlocks = Dyn::map();

  for (int32_t mode : {0, 1}) {
    world->gamemode = mode;
    clearAround(16, 24, 10, 13);
    ASSERT_TRUE(place("wbk", 22, 10));
    EXPECT_EQ(world->getFG(22, 10), "wr");
    EXPECT_EQ(world->water.get(22, 10).toString(), "[10,10]");
    EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp) << "one pour a press";
    EXPECT_EQ(world->inventoryItem(0).get(0).toString(), mode == 1 ? "wbk" : "bk");
  }
  world->gamemode = 0;
  clearAround(16, 24, 10, 13);
  ASSERT_TRUE(place("lbk", 22, 10));
  EXPECT_EQ(world->getFG(22, 10), "la");
}

TEST_F(PlaceBlock, EveryPlacementUnlocksTheFirstAchievementAndUsesOneItem) {
  clearAround(16, 24, 10, 13);
  world->setFG(22, 10, "lgr");
  ASSERT_TRUE(place("cloth", 22, 10, Dyn::record({{"type", "blue"}})));
  EXPECT_EQ(world->getFG(22, 10), "cloth") << "the long grass went first";
  EXPECT_EQ(world->states.get(22, 10).toString(), "blue");
  EXPECT_EQ(world->achieve.get(1).asInt(), 1);
  EXPECT_EQ(count(), "4");
  // The same kind again, a cell in the player, and a held kind that is no block.
  EXPECT_FALSE(place("cloth", 22, 10));
  EXPECT_FALSE(place("r", 20, 11));
  EXPECT_FALSE(place("DiamondSword", 22, 11));
  // A plain block sounds of its material from the cell's offset.
  ASSERT_TRUE(place("r", 23, 10));
  ASSERT_EQ(game->soundCarousel.count("stone"), 1u);
  auto stoneSound = quorant::AssetManager::getSound(quorant::cat("stone_", game->soundCarousel.at("stone")));
  EXPECT_DOUBLE_EQ(stoneSound->get_pan(), varnel::Game::getPanToPlayer(23 - 20.5));
  ASSERT_TRUE(place("chest", 18, 10, Dyn::record({{"nameChange", "Loot"}})));
  EXPECT_EQ(world->states.get(18, 10).toString(), "Loot");
  ASSERT_TRUE(place("mh", 22, 11, Dyn::record({{"type", "zombie"}})));
  EXPECT_EQ(world->states2.get(22, 11).asInt(), 1);
}

}  // namespace
}  // namespace varnel_test
