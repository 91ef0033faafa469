// The push in the world (records that travel, what breaks, the entities carried and launched)
// and the retracted piston that extends through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorant/Helpers.hpp"
#include "src/blocks/BlockWorldFixture.hpp"

namespace piston_block_test {

using quorant::Dyn;

class PistonBlocks : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 30);
    world->gamemode = 0;
    world->worldX = 30.5;
    world->worldY = -10;
  }
  // A piston at (x, y) facing 1 up, 2 right, 3 down or 4 left, with a signal of that strength.
  void piston(int32_t x, int32_t y, int32_t facing, int32_t strength = 15, const char* id = "piston") {
    world->states.set(x, y, Dyn(facing));
    world->hasSignal.set(x, y, Dyn::array({Dyn(strength), Dyn(0)}));
    put(x, y, id);
  }
  // One frame of block events on an even tick.
  void evenFrame() {
    world->tick = 2;
    blockFrames();
  }
};

TEST_F(PistonBlocks, ContainersKeepTheirRecordsButNotTheirSignals) {
  Dyn contents = Dyn::array({Dyn::array({Dyn("r"), Dyn(5), Dyn(0), Dyn::record()})});
  Dyn smelting = Dyn::record({{"fuel", Dyn(40)}});
  world->chests.set(10, 10, contents);
  world->hasSignal.set(10, 10, Dyn::array({Dyn(15), Dyn(0)}));
  put(10, 10, "chest");
  world->toSmelt.set(11, 10, smelting);
  put(11, 10, "oven");
  ASSERT_TRUE(game->pushBlock(10, 10, 1, 0, 9, 10));
  EXPECT_EQ(at(10, 10), "air");
  EXPECT_EQ(at(11, 10), "chest");
  EXPECT_EQ(at(12, 10), "oven");
  // Copies of the records, as every moved snapshot is: the engine's clone, which gives keyed
  // records back as maps, so they are compared with a clone of what was put there.
  const Dyn movedChest = world->chests.get(11, 10), movedOven = world->toSmelt.get(12, 10);
  EXPECT_TRUE(movedChest.deepEquals(quorant::Helpers::clone(contents))) << movedChest.toString();
  EXPECT_TRUE(movedOven.deepEquals(quorant::Helpers::clone(smelting))) << movedOven.toString();
  EXPECT_FALSE(movedChest.same(contents));
  EXPECT_FALSE(movedOven.same(smelting));
  EXPECT_EQ(movedOven.get("fuel").asInt(), 40);
  EXPECT_EQ(movedChest.get(0).get(0).asString(), "r");
  EXPECT_EQ(movedChest.get(0).get(1).asInt(), 5);
  EXPECT_FALSE(world->hasSignal.has(11, 10));
  EXPECT_FALSE(world->chests.has(10, 10));
  EXPECT_TRUE(drops().empty());  // nothing spilled
}

TEST_F(PistonBlocks, ABlockThatAPushBreaksDropsAndNothingLeavesTheGrid) {
  put(10, 10, "r");
  put(11, 10, "th");
  ASSERT_TRUE(game->pushBlock(10, 10, 1, 0, 9, 10));
  EXPECT_EQ(at(11, 10), "r");
  EXPECT_EQ(drops()["th"], 1);

  // Left of column 0 the block would be lost: refused, as is a head that would go there.
  put(0, 12, "r");
  EXPECT_FALSE(game->pushBlock(0, 12, -1, 0, 1, 12));
  EXPECT_EQ(at(0, 12), "r");
  EXPECT_FALSE(game->pushBlock(-1, 14, -1, 0, 0, 14, 12, true));
}

TEST_F(PistonBlocks, ASlimeBlockCarriesAndLaunches) {
  put(10, 12, "slimeb");  // clear of the stone, which it would drag along
  world->mobs.set("mob1", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(11.5)}, {"y", Dyn(-12.0)},
                                       {"speedX", Dyn(0)}, {"speedY", Dyn(0)}}));
  world->carts.set("cart1",
                   Dyn::record({{"x", Dyn(11.5)}, {"y", Dyn(-12.0)}, {"speedX", Dyn(0)}, {"speedY", Dyn(0)}}));
  world->fallingBlocks.set("1", Dyn::array({Dyn(1), Dyn("sd"), Dyn(11.5), Dyn(-12.5), Dyn(0), Dyn(0), Dyn(10),
                                            Dyn(false)}));
  world->worldX = 11.5;
  world->worldY = -12;
  ASSERT_TRUE(game->pushBlock(10, 12, 1, 0, 9, 12));
  EXPECT_EQ(at(11, 12), "slimeb");

  Dyn mob = world->mobs.get("mob1");
  EXPECT_DOUBLE_EQ(mob.get("x").asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(mob.get("speedX").asFloat(), 15);
  Dyn cart = world->carts.get("cart1");
  EXPECT_DOUBLE_EQ(cart.get("x").asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(cart.get("speedX").asFloat(), 1.0 / 3 + 1.5);
  Dyn falling = world->fallingBlocks.get("1");
  EXPECT_DOUBLE_EQ(falling.get(2).asFloat(), 12.5);
  EXPECT_DOUBLE_EQ(falling.get(4).asFloat(), 23);
  // The player is thrown the other way, as the game has always done.
  EXPECT_DOUBLE_EQ(world->worldX, 12.5);
  EXPECT_DOUBLE_EQ(world->xSpeed, -15);
}

TEST_F(PistonBlocks, SpectatorsAndStuckArrowsStay) {
  put(10, 10, "r");
  world->gamemode = 3;
  world->worldX = 11.5;
  world->arrows.set("a1", Dyn::record({{"x", Dyn(10.5)}, {"y", Dyn(-10.5)}, {"speedX", Dyn(0)}, {"speedY", Dyn(0)},
                                       {"stuckIn", Dyn("mob1")}}));
  world->arrows.set("a2", Dyn::record({{"x", Dyn(10.5)}, {"y", Dyn(-10.5)}, {"speedX", Dyn(0)}, {"speedY", Dyn(0)},
                                       {"stuckIn", Dyn("")}}));
  ASSERT_TRUE(game->pushBlock(10, 10, 1, 0, 9, 10));
  EXPECT_DOUBLE_EQ(world->worldX, 11.5);
  EXPECT_DOUBLE_EQ(world->arrows.get("a1").get("x").asFloat(), 10.5);
  EXPECT_DOUBLE_EQ(world->arrows.get("a2").get("x").asFloat(), 11.5);
}

TEST_F(PistonBlocks, APoweredPistonExtendsOnEvenTicks) {
  piston(5, 10, 2);
  world->tick = 1;
  blockFrames();
  EXPECT_EQ(at(5, 10), "piston");
  evenFrame();
  EXPECT_EQ(at(5, 10), "piston1");
  EXPECT_EQ(at(6, 10), "piston2");
  EXPECT_EQ(world->states.get(6, 10).asInt(), 2);

  piston(5, 14, 1, 15, "spiston");
  evenFrame();
  EXPECT_EQ(at(5, 14), "spiston1");
  EXPECT_EQ(at(5, 15), "spiston2");
  EXPECT_EQ(world->states.get(5, 15).asInt(), 1);
}

TEST_F(PistonBlocks, WhatKeepsAPistonIn) {
  struct Case {
    const char* what;
    int32_t strength;
    std::vector<std::string> line;  // in front, to the right
    bool extends;
  };
  const std::vector<Case> cases{
      {"no power", 0, {}, false},
      {"bedrock", 15, {"br"}, false},
      {"a torch", 15, {"th"}, true},
      {"12 blocks", 15, std::vector<std::string>(12, "r"), true},
      {"13 blocks", 15, std::vector<std::string>(13, "r"), false},
  };
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    for (size_t i = 0; i < c.line.size(); ++i) put(6 + static_cast<int32_t>(i), 10, c.line[i]);
    piston(5, 10, 2, c.strength);
    evenFrame();
    EXPECT_EQ(at(5, 10), c.extends ? "piston1" : "piston") << c.what;
    if (c.extends && !c.line.empty() && c.line[0] == "r") {
      EXPECT_EQ(at(6 + static_cast<int32_t>(c.line.size()), 10), "r") << c.what;
    }
  }
  EXPECT_EQ(drops()["th"], 1);
}

}  // namespace piston_block_test
