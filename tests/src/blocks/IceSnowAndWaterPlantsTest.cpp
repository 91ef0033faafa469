// Frosted ice melting back into water, and the snow layer, lily pad and seaweed that hold on
// what is below and around them or go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/fluids/LiquidLevels.hpp"
#include "src/blocks/BlockWorldFixture.hpp"

namespace ice_snow_test {

using quorant::Dyn;

class IceSnowAndWaterPlants : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 30);
  }
  // Frames with the world tick running, as the logic step runs it.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ++world->tick;
      blockFrames();
    }
  }
  void source(int32_t x, int32_t y) {
    world->water.set(x, y, Dyn::array({Dyn(10), Dyn(10)}));
    put(x, y, "wr");
  }
};

// [SECTION] frosted ice

TEST_F(IceSnowAndWaterPlants, ALoneLitFrostedIceCellMeltsEveryFortyTicksIntoASource) {
  world->tick = 7;
  put(20, 75, "fice");  // high up by day: light enough
  std::vector<int32_t> steps;
  int32_t last = 0;
  while (at(20, 75) == "fice" && world->tick < 400) {
    ticks(1);
    const Dyn stage = world->states.get(20, 75);
    if (at(20, 75) == "fice" && stage.asInt() != last) {
      last = stage.asInt();
      steps.push_back(world->tick);
    }
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{41, 81, 121, 161}));
  EXPECT_EQ(world->tick, 201);  // the fifth step thaws it
  EXPECT_EQ(at(20, 75), "wr");
  EXPECT_EQ(varnel::LiquidLevels::at(*world, 20, 75), varnel::LiquidLevels::SOURCE);
  EXPECT_FALSE(world->states.has(20, 75));
}

TEST_F(IceSnowAndWaterPlants, FrostedIceNeverMeltsInTheDark) {
  world->tim = 60;
  put(20, 12, "fice");
  ticks(400);
  EXPECT_EQ(at(20, 12), "fice");
  EXPECT_EQ(world->states.get(20, 12).asInt(), 0);
}

TEST_F(IceSnowAndWaterPlants, CrowdedFrostedIceMeltsOnlyWithAThirdChance) {
  for (int32_t x = 19; x <= 21; ++x) put(x, 75, "fice");
  world->tick = 40;
  script = {0.5, 0.5, 0.5};  // the middle cell (two frosted neighbours) draws: no melt
  ticks(1);
  EXPECT_EQ(world->states.get(20, 75).asInt(), 0);
  EXPECT_EQ(world->states.get(19, 75).asInt(), 1);  // the ends have one neighbour each
  world->tick = 80;
  script = {0.2};
  ticks(1);
  EXPECT_EQ(world->states.get(20, 75).asInt(), 1);
}

// [SECTION] snow, lily pads, seaweed

TEST_F(IceSnowAndWaterPlants, ASnowLayerNeedsAFloor) {
  struct Case {
    const char* below;
    bool stays;
  };
  for (const Case& c : {Case{"r", true}, Case{"dt", true}, Case{"air", false}, Case{"fw1", false}, Case{"lp", false}}) {
    clear(20, 10, 20, 12);
    put(20, 10, "dt");
    put(20, 11, c.below);
    put(20, 12, "snow");
    blockFrames();
    EXPECT_EQ(at(20, 12) == "snow", c.stays) << c.below;
    EXPECT_EQ(drops()["snowb"], 0) << c.below;
  }
}

TEST_F(IceSnowAndWaterPlants, ALilyPadLivesOnlyOnASource) {
  struct Case {
    const char* below;
    Dyn pair;
    bool stays;
  };
  const std::vector<Case> cases{
      {"wr", Dyn::array({Dyn(10), Dyn(10)}), true},
      {"wr", Dyn::array({Dyn(8), Dyn(9)}), false},
      {"r", Dyn(), false},
      {"air", Dyn(), false},
  };
  for (const Case& c : cases) {
    clear(18, 10, 22, 12);
    world->water.clear();
    for (int32_t x = 18; x <= 22; ++x) put(x, 10, "r");
    put(19, 11, "r");
    put(21, 11, "r");
    if (!c.pair.isNull()) world->water.set(20, 11, c.pair);
    put(20, 11, c.below);
    put(20, 12, "lp");
    blockFrames();
    EXPECT_EQ(at(20, 12) == "lp", c.stays) << c.below;
    EXPECT_TRUE(drops().empty());
  }
}

// Generated water gets its pair from its own block object: a pad over water whose object is not
// made yet waits for it instead of vanishing.
TEST_F(IceSnowAndWaterPlants, ALilyPadWaitsForGeneratedWaterToTakeItsPair) {
  // Cells outside the made chunks have no block objects.
  world->setFG(100, 15, "wr");
  world->setFG(100, 16, "lp");
  world->getChunk(100, 16, true);
  ASSERT_EQ(world->getBlock(100, 15), nullptr);
  ASSERT_NE(world->getBlock(100, 16), nullptr);
  blockFrames();
  EXPECT_EQ(world->getFG(100, 16), "lp");
}

TEST_F(IceSnowAndWaterPlants, SeaweedOutOfWaterOrFootingBecomesASourceAndDropsItself) {
  struct Case {
    const char* floor;
    const char* side;
    bool fresh;
    int32_t gamemode;
    bool holds;
    int drops;
  };
  const std::vector<Case> cases{
      {"sd", "wr", false, 0, true, 0},   {"dt", "wr", false, 0, true, 0},   {"r", "wr", false, 0, false, 1},
      {"sd", "air", false, 0, false, 1}, {"sd", "air", false, 1, false, 0}, {"sd", "air", true, 0, false, 0},
  };
  for (const Case& c : cases) {
    clear(18, 10, 22, 14);
    world->water.clear();
    world->firstTimes.clear();
    world->drops = Dyn::map();
    world->gamemode = c.gamemode;
    put(20, 10, c.floor);
    put(19, 10, "r");
    put(21, 10, "r");
    source(19, 11);
    source(20, 12);
    if (std::string(c.side) == "wr")
      source(21, 11);
    else
      put(21, 11, c.side);
    if (c.fresh) world->firstTimes.set(20, 11, Dyn(true));
    put(20, 11, "sw");
    fallback = 0.5;  // no growth
    blockFrames();
    EXPECT_EQ(at(20, 11) == "sw", c.holds) << c.floor << " " << c.side;
    if (!c.holds) {
      EXPECT_EQ(at(20, 11), "wr");
      EXPECT_EQ(varnel::LiquidLevels::at(*world, 20, 11), varnel::LiquidLevels::SOURCE);
    }
    EXPECT_EQ(drops()["sw"], c.drops) << c.floor << " " << c.side << " mode " << c.gamemode;
    if (c.fresh) {
      EXPECT_TRUE(world->firstTimes.get(20, 12).truthy());
    }
  }
}

TEST_F(IceSnowAndWaterPlants, SeaweedGrowsOnlyIntoSourcesAndToSevenCells) {
  for (int32_t y = 10; y <= 20; ++y) {
    put(19, y, "r");
    put(21, y, "r");
  }
  put(20, 10, "sd");
  for (int32_t y = 12; y <= 20; ++y) source(20, y);
  put(20, 11, "sw");
  fallback = 0.0005;  // int(5000 x 0.0005) = 2: no growth
  blockFrames(12);
  EXPECT_EQ(at(20, 12), "wr");
  fallback = 0.0003;  // int(5000 x 0.0003) = 1: growth on every frame
  blockFrames(12);
  int tall = 0;
  for (int32_t y = 11; y <= 20; ++y) tall += at(20, y) == "sw";
  EXPECT_EQ(tall, 7);
  // Flowing water above does not take it.
  clear(20, 12, 20, 20);
  world->water.clear();
  world->water.set(20, 12, Dyn::array({Dyn(9), Dyn(9)}));
  put(20, 12, "wr");
  blockFrames();
  EXPECT_NE(at(20, 12), "sw");
}

}  // namespace ice_snow_test
