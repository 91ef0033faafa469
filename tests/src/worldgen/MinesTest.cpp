#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/worldgen/WorldGenFixture.hpp"

namespace varnel_test {

using Mines = WorldGenTest;

TEST_F(Mines, TheCellRuleDecidesWhatABlobMayReplace) {
  // A small fixed tunnel from (20, 15) through a field of one id: either its blob cells take the
  // mine's id, or the field stays as it was (only the start cell is written whatever it holds).
  struct Case {
    const char* field;
    std::optional<std::string_view> id;
    bool writes;
  };
  const Case cases[] = {
      {"r", "in", true},           {"sd", "in", false},       {"sd", "air", true},
      {"sd", "cy1", true},         {"ss", "cy1", false},      {"ss", "air", true},
      {"sd", std::nullopt, false}, {"r", std::nullopt, true},  // no id: empty cells
      {"lv", "air", false},        {"wr", "in", false},       {"wr", "coral", true},
      {"ms", "in", false},         {"air", "in", false},      {"wd1", "air", false},  // every cell has a trunk above it
      {"lv2", "in", false},        {"ct", "in", false},
  };
  for (const Case& c : cases) {
    newWorld();
    fill(0, 0, 40, 32, c.field);
    game->worldGen.seed = 100;
    game->makeMine(20, 15, 1, 6, c.id, true);
    const std::string written(c.id.value_or("air"));
    EXPECT_EQ(world->getFG(20, 15), written) << c.field;
    int changed = 0;
    for (int32_t x = 0; x <= 40; ++x)
      for (int32_t y = 0; y <= 32; ++y)
        if ((x != 20 || y != 15) && world->getFG(x, y) != c.field) {
          ++changed;
          EXPECT_EQ(world->getFG(x, y), written) << c.field << " at " << x << ", " << y;
        }
    EXPECT_EQ(changed > 0, c.writes) << c.field << " mined with " << written;
  }
}

TEST_F(Mines, ARefusedCellEndsTheBlobAndCostsAStep) {
  // The same draws from the same state, through leaves (refused) and moss stone (kept): the
  // refusals skip steps, so fewer numbers are drawn.
  fill(0, 0, 40, 32, "lv");
  game->worldGen.seed = 100;
  game->makeMine(20, 15, 2, 12, "in");
  const int refusedSteps = stepsBetween(100, game->worldGen.seed);
  fill(0, 0, 40, 32, "ms");
  game->worldGen.seed = 100;
  game->makeMine(20, 15, 2, 12, "in");
  const int keptSteps = stepsBetween(100, game->worldGen.seed);
  EXPECT_GT(refusedSteps, 2);
  EXPECT_LT(refusedSteps, keptSteps);
  // A length below 2 only writes the start cell after the two biases.
  fill(0, 0, 40, 32, "r");
  game->worldGen.seed = 100;
  game->makeMine(20, 15, 3, 1.5, "in");
  EXPECT_EQ(stepsBetween(100, game->worldGen.seed), 2);
  EXPECT_EQ(world->getFG(20, 15), "in");
  EXPECT_EQ(world->getFG(21, 15), "r");
  EXPECT_EQ(world->getFG(19, 15), "r");
}

TEST_F(Mines, TunnelsAndVeinsThroughMixedGround) {
  // Stone with a sand bank, a water pool, a tree trunk with its crown, moss stone and a cave.
  fill(0, 0, 59, 29, "r");
  fill(30, 8, 39, 14, "sd");
  fill(30, 15, 39, 16, "ss");
  fill(8, 24, 14, 26, "wr");
  fill(20, 18, 20, 24, "wd1");
  fill(18, 25, 22, 27, "lv");
  fill(44, 4, 48, 7, "ms");
  fill(50, 10, 55, 13, "air");
  // From state 4246 the tunnel keeps to the right (bias 90) and climbs into the pool, the
  // trunk and the sand bank.
  game->worldGen.seed = 4246;
  game->makeMine(2, 12, 2, 40, "air", true);  // a tunnel
  game->makeMine(44, 9, 2, 25, "in");         // an ore vein by the moss stone and the cave
  game->makeMine(33, 10, 2, 10, "cy1");       // clay in the sand
  expectGolden("mines", "from state 4246: an air tunnel from (2, 12), an iron vein from (44, 9), clay from (33, 10)", 0,
               0, 59, 29);
  // The rules that hold whatever the walk: leaves and water stay, the trunk stands (but for its
  // top cell, which has no trunk above it), and the vein left the cave open.
  for (int32_t x = 0; x <= 59; ++x)
    for (int32_t y = 0; y <= 29; ++y) {
      if (x >= 18 && x <= 22 && y >= 25 && y <= 27) {
        EXPECT_EQ(world->getFG(x, y), "lv");
      }
      if (x >= 8 && x <= 14 && y >= 24 && y <= 26) {
        EXPECT_EQ(world->getFG(x, y), "wr");
      }
      if (x >= 50 && x <= 55 && y >= 10 && y <= 13) {
        EXPECT_EQ(world->getFG(x, y), "air");
      }
    }
  for (int32_t y = 18; y <= 23; ++y) EXPECT_EQ(world->getFG(20, y), "wd1");
}

TEST_F(Mines, ACavernFillsBelowItsSurfaceAndOpensOnlyStoneAboveIt) {
  fill(0, 0, 29, 24, "r");
  fill(0, 13, 29, 13, "dt");  // dirt on a surface row: the cavern leaves it
  game->worldGen.seed = 31337;
  game->makeCavern(8, 12, "wr");
  expectGolden("cavern", "makeCavern(8, 12, water) in stone from state 31337, dirt on row 13", 0, 0, 29, 24);
  int liquid = 0;
  for (int32_t x = 0; x <= 29; ++x)
    for (int32_t y = 0; y <= 24; ++y) {
      const std::string& id = world->getFG(x, y);
      if (id == "wr") {
        ++liquid;
        EXPECT_LT(y, 12);
        EXPECT_GE(x, 8 - 1);
        EXPECT_LE(x, 8 + 11);
        EXPECT_TRUE(world->firstTimes.get(x, y).asBool());
        quorant::Dyn levels = world->water.get(x, y);
        ASSERT_EQ(levels.size(), 2u);
        EXPECT_TRUE(isInt(levels.get(0), 10));
        EXPECT_TRUE(isInt(levels.get(1), 10));
      } else if (id == "air") {
        EXPECT_TRUE(y == 12 || y == 13) << x << ", " << y;
      }
      if (y == 13) {
        EXPECT_EQ(id, "dt");
      }
    }
  EXPECT_GT(liquid, 0);
  EXPECT_EQ(static_cast<int>(world->water.size()), liquid);
}

TEST_F(Mines, ACavernAtTheBottomRecordsNoLiquidOutsideTheGrid) {
  fill(0, 0, 20, 6, "r");
  game->worldGen.seed = 31337;
  game->makeCavern(4, 1, "la");
  world->water.forEach([](int32_t x, int32_t y, const quorant::Dyn&) { EXPECT_GE(y, 0) << x; });
  world->firstTimes.forEach([](int32_t x, int32_t y, const quorant::Dyn&) { EXPECT_GE(y, 0) << x; });
  EXPECT_GT(world->water.size(), 0u);
}

TEST_F(Mines, AnEnderMineIsAWedgeOfAirDownToTheBottomRow) {
  fill(0, 0, 30, 12, "r");
  const double before = game->worldGen.seed;
  game->makeEnderMine(15, 10);
  EXPECT_EQ(game->worldGen.seed, before);
  // Row 10 - k clears from 15 + floor(-0.6 k + 0.5) to 15 + 0.6 k.
  struct Row {
    int32_t y;
    int32_t from;
    int32_t to;
  };
  for (const Row& r : {Row{10, 15, 15}, Row{9, 14, 15}, Row{8, 14, 16}, Row{5, 12, 18}, Row{0, 9, 21}}) {
    for (int32_t x = 0; x <= 30; ++x)
      EXPECT_EQ(world->getFG(x, r.y), x >= r.from && x <= r.to ? "air" : "r") << x << ", " << r.y;
  }
  EXPECT_EQ(world->getFG(15, 11), "r");

  fill(0, 0, 30, 12, "r");
  game->makeEnderMine(3, 0);
  EXPECT_EQ(world->getFG(3, 0), "air");
  EXPECT_EQ(world->getFG(2, 0), "r");
  EXPECT_EQ(world->getFG(4, 0), "r");
  game->makeEnderMine(3, -1);
  EXPECT_EQ(world->getFG(3, 0), "air");
  EXPECT_EQ(world->getFG(3, 1), "r");
}

}  // namespace varnel_test
