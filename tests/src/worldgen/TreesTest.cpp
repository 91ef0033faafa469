#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quorant/Random.hpp"
#include "src/worldgen/WorldGenFixture.hpp"

namespace varnel_test {

class Trees : public WorldGenTest {
 protected:
  // Flat dirt ground with its top on row 1; trees are grown at (10, 2), trunk column 9.
  void SetUp() override {
    WorldGenTest::SetUp();
    fill(0, 0, 16, 1, "dt");
  }
  int count(std::string_view id) const {
    int n = 0;
    for (int32_t x = 0; x <= 16; ++x)
      for (int32_t y = 0; y <= 14; ++y) n += world->getFG(x, y) == id;
    return n;
  }
};

TEST_F(Trees, ASeededTreeGrowsEitherCrownAndDrawsOncePerLeafCell) {
  struct Case {
    double state;
    const char* golden;
    int32_t top;  // the picture's top row
    const char* fruit;
    int trunk;
    int crown;
  };
  // State 13: oranges (fruit number 16) and the small crown; state 9: apples (13), the large one.
  for (const Case& c : {Case{13, "tree_small", 10, "lv2", 5, 14}, Case{9, "tree_large", 11, "lv1", 6, 27}}) {
    newWorld();
    fill(0, 0, 16, 1, "dt");
    game->worldGen.seed = c.state;
    game->makeTree(10, 2, true);
    expectGolden(c.golden,
                 "makeTree(10, 2, seeded) from state " + std::to_string(static_cast<int>(c.state)) + " on dirt", 4, 0,
                 14, c.top);
    EXPECT_EQ(count("wd1"), c.trunk);
    EXPECT_EQ(count("lv") + count(c.fruit), c.crown);
    // The fruit number, the shape, then one draw per crown cell.
    EXPECT_EQ(stepsBetween(c.state, game->worldGen.seed), 2 + c.crown);
  }
}

TEST_F(Trees, OccupiedCellsKeepTheirBlocksAndDrawNothing) {
  world->setFG(9, 4, "r");    // in the trunk
  world->setFG(8, 5, "r");    // crown cell (-2, 3)
  world->setFG(10, 5, "lv");  // crown cell (0, 3): a neighbour's leaves
  world->setFG(9, 2, "sl");   // the sapling's own cell becomes trunk
  world->setFG(9, 3, "lv4");  // so do leaves
  game->worldGen.seed = 13;
  game->makeTree(10, 2, true);
  EXPECT_EQ(world->getFG(9, 4), "r");
  EXPECT_EQ(world->getFG(9, 2), "wd1");
  EXPECT_EQ(world->getFG(9, 3), "wd1");
  EXPECT_EQ(world->getFG(9, 5), "wd1");  // above the stone
  EXPECT_EQ(world->getFG(8, 5), "r");
  EXPECT_EQ(world->getFG(10, 5), "lv");
  EXPECT_EQ(stepsBetween(13, game->worldGen.seed), 2 + 12);
}

TEST_F(Trees, FruitFollowsTheFruitNumberAndTheGoldenFlag) {
  // State 0: fruit number 4, the small crown: all plain leaves. Golden: every fruit cell golden.
  game->worldGen.seed = 0;
  game->makeTree(10, 2, true);
  EXPECT_EQ(count("lv"), 14);
  newWorld();
  game->worldGen.seed = 0;
  game->makeTree(10, 2, true, true);
  EXPECT_GT(count("lv3"), 0);
  EXPECT_EQ(count("lv") + count("lv3"), 14);
}

TEST_F(Trees, AnUnseededTreeDrawsFromTheOrdinarySourceAndReloadsItsCells) {
  // Fruit 16/23 (lemons: floor(0.9 x 23) = 20), shape floor(0.2 x 2) = 0 (large), every leaf
  // draw floor(0.3 x 4) = 1 (fruit).
  std::vector<double> values{0.9, 0.2};
  size_t next = 0;
  quorant::Random::setSource([&] { return next < values.size() ? values[next++] : 0.3; });
  world->setFG(9, 4, "r");
  plant(9, 4, "stone");
  game->worldGen.seed = 777;
  game->makeTree(10, 2, false);
  EXPECT_EQ(game->worldGen.seed, 777);
  EXPECT_EQ(count("wd1"), 5);  // six trunk cells, one of them stone
  EXPECT_EQ(count("lv4"), 27);
  // The stone cell was not written, but the trunk's reload rebuilt its block object.
  EXPECT_EQ(std::count(log->begin(), log->end(), "stone.destroy"), 1);
}

TEST_F(Trees, TheGuardedWriteOnlyReplacesAirSaplingsAndLeaves) {
  struct Case {
    const char* before;
    bool writes;
  };
  for (const Case& c : {Case{"air", true}, Case{"sl", true}, Case{"lv", true}, Case{"lv4", true}, Case{"wd1", false},
                        Case{"sd", false}, Case{"r", false}}) {
    world->setFG(3, 5, c.before);
    game->rTA(3, 5, "wd1");
    EXPECT_EQ(world->getFG(3, 5), c.writes ? "wd1" : c.before) << c.before;
  }
}

TEST_F(Trees, GiantMushroomsHaveFixedShapesAndDrawNothing) {
  // Brown at (4, 2) and red at (13, 2): stems from the ground's top cell up.
  world->setFG(3, 1, "air");  // the brown stem's bottom cell: air, so it is written
  world->setFG(12, 6, "r");   // a cell of the red cap: kept
  game->worldGen.seed = 5;
  game->makeGiantMushroom(4, 2, 1, true);
  game->makeGiantMushroom(13, 2, 2, true);
  EXPECT_EQ(game->worldGen.seed, 5);
  expectGolden("giant_mushrooms", "makeGiantMushroom(4, 2, brown) and (13, 2, red) on dirt", 0, 0, 16, 7);
  EXPECT_EQ(world->getFG(12, 6), "r");
  // Any kind but 1 is red, and bone meal's unseeded growth gives the same shape.
  newWorld();
  fill(0, 0, 16, 1, "dt");
  world->setFG(12, 6, "r");
  world->setFG(3, 1, "air");
  game->makeGiantMushroom(4, 2, 1);
  game->makeGiantMushroom(13, 2, 0);
  expectGolden("giant_mushrooms", "makeGiantMushroom(4, 2, brown) and (13, 2, red) on dirt", 0, 0, 16, 7);
}

}  // namespace varnel_test
