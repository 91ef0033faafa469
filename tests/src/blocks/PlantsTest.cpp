// The blocks that change by themselves: crops and stems, column plants, leaves and attached
// plants, dirt, mycelium and farmland.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/plants/Block_CropStem.hpp"
#include "blocks/terrain/Block_Dirt.hpp"
#include "globalsave/GlobalSave.hpp"
#include "src/blocks/BlockWorldFixture.hpp"

namespace plants_test {

using quorant::Dyn;

class Plants : public varnel_test::BlockWorldTest {};

// [SECTION] crops

TEST_F(Plants, ACropBreaksUnlitOnlyByADryOverworldDay) {
  struct Case {
    int32_t row;
    int32_t tim;
    int32_t raining;
    int32_t scene;
    bool breaks;
  };
  const std::vector<Case> cases{
      {69, 10, 0, 1, true},   // below row 70 with no light near
      {70, 10, 0, 1, false},  // row 70 is light enough
      {69, 60, 0, 1, false},  // night
      {69, 10, 1, 1, false},  // rain
      {69, 10, 0, 2, false},  // the Nether
  };
  for (const Case& c : cases) {
    world->sceneNum = 1;
    put(5, c.row - 1, "farm");
    put(5, c.row, "seed");
    world->tim = c.tim;
    world->raining = c.raining;
    world->sceneNum = c.scene;
    blockFrames();
    EXPECT_EQ(at(5, c.row), c.breaks ? "air" : "seed") << "row " << c.row << " tim " << c.tim << " rain "
                                                       << c.raining << " scene " << c.scene;
    put(5, c.row, "air");
  }
}

TEST_F(Plants, ACropTakesItsFirstStageAndBreaksOffItsSoil) {
  put(5, 11, "farm");
  put(5, 12, "seed");
  world->tim = 60;
  blockFrames();
  EXPECT_EQ(world->wheat.get(5, 12).asInt(), 1);
  put(5, 11, "dt");  // dried farmland
  blockFrames();
  EXPECT_EQ(at(5, 12), "air");
  EXPECT_FALSE(drops().empty());  // the harvest

  // Nether wart needs soul sand, and no light.
  put(7, 11, "ssd");
  put(7, 12, "nw");
  put(8, 11, "dt");
  put(8, 12, "nw");
  blockFrames();
  EXPECT_EQ(at(7, 12), "nw");
  EXPECT_EQ(at(8, 12), "air");
}

TEST_F(Plants, AStemShowsItsFruitOnlyOnItsOwnSide) {
  put(5, 11, "farm");
  world->tim = 60;
  world->wheat.set(5, 12, Dyn(7));
  world->states.set(5, 12, Dyn(1));
  put(5, 12, "pseed");
  put(4, 12, "pk");  // the fruit on the wrong side
  blockFrames();
  auto* stem = dynamic_cast<varnel::Block_CropStem*>(block(5, 12));
  ASSERT_NE(stem, nullptr);
  EXPECT_FALSE(stem->lastHasAssociatedBlock);
  EXPECT_EQ(stem->lastState, 1);
  put(6, 12, "pk");
  blockFrames();
  EXPECT_TRUE(stem->lastHasAssociatedBlock);
  put(6, 12, "air");
  blockFrames();
  EXPECT_FALSE(stem->lastHasAssociatedBlock);
}

// [SECTION] column plants

TEST_F(Plants, ColumnsGrowToTheirLimits) {
  struct Case {
    const char* plant;
    const char* soil;
    double r;  // a growth at every draw
    int height;
  };
  const std::vector<Case> cases{{"ct", "sd", 0.0001, 3}, {"bb", "dt", 0.0005, 10}, {"sc", "dt", 0.0005, 4}};
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    put(5, 10, c.soil);
    put(5, 11, c.plant);
    fallback = c.r;
    blockFrames(30);
    fallback = 0.5;
    int n = 0;
    while (at(5, 11 + n) == c.plant) ++n;
    EXPECT_EQ(n, c.height) << c.plant;
  }
}

TEST_F(Plants, GrowthChancesKeepTheirForms) {
  struct Case {
    const char* plant;
    const char* soil;
    double r;
    bool grows;
  };
  const std::vector<Case> cases{
      {"bb", "dt", 0.0005, true},   // int(0.0005 x 3000) = 1
      {"bb", "dt", 0.0001, false},  // 0, although below 1/3000
      {"ct", "sd", 0.0001, true},   // below 1/5000
      {"ct", "sd", 0.0002, false},
  };
  for (const Case& c : cases) {
    clear(5, 10, 5, 14);
    put(5, 10, c.soil);
    put(5, 11, c.plant);
    fallback = c.r;
    blockFrames();
    fallback = 0.5;
    EXPECT_EQ(at(5, 12), c.grows ? c.plant : "air") << c.plant << " r " << c.r;
  }
}

TEST_F(Plants, ACactusOnSandOnACactusNeverGrows) {
  fallback = 0.0001;
  clear(0, 10, 39, 30);
  put(5, 10, "sd");
  put(5, 11, "ct");
  put(5, 12, "sd");
  put(5, 13, "ct");
  blockFrames(5);
  EXPECT_EQ(at(5, 13), "ct");
  EXPECT_EQ(at(5, 14), "air");
}

TEST_F(Plants, UnsupportedColumnPlantsDropTheirItems) {
  clear(0, 10, 39, 30);
  // A cactus beside a solid block.
  put(5, 10, "sd");
  put(5, 11, "ct");
  put(6, 11, "r");
  // A sugar cane column whose bottom goes.
  put(10, 10, "dt");
  for (int32_t y = 11; y <= 14; ++y) put(10, y, "sc");
  blockFrames();
  EXPECT_EQ(at(5, 11), "air");
  EXPECT_EQ(drops()["ct"], 1);
  put(10, 10, "air");
  blockFrames(5);
  for (int32_t y = 11; y <= 14; ++y) EXPECT_EQ(at(10, y), "air") << y;
  EXPECT_EQ(drops()["sc"], 4);

  // Bamboo does not stand on sand; in creative mode nothing drops.
  world->gamemode = 1;
  put(15, 10, "sd");
  put(15, 11, "bb");
  blockFrames();
  EXPECT_EQ(at(15, 11), "air");
  EXPECT_EQ(drops()["bb"], 0);
}

// [SECTION] leaves and attached plants

TEST_F(Plants, ALeafStaysWithinReachOfATrunk) {
  struct Case {
    int32_t dx;
    int32_t dy;
    bool stays;
  };
  // The trunk's offset from the leaf.
  const std::vector<Case> cases{{-3, 0, true}, {0, -3, true}, {-3, -2, false}, {0, 3, false}};
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    put(15, 20, "lv");
    put(15 + c.dx, 20 + c.dy, "wd1");
    fallback = 0;  // tested this frame, and a sapling when it decays
    blockFrames();
    fallback = 0.5;
    EXPECT_EQ(at(15, 20), c.stays ? "lv" : "air") << c.dx << ", " << c.dy;
  }
  EXPECT_EQ(drops()["sl"], 2);
}

TEST_F(Plants, FruitLeavesDropTheirFruitAndPlainWoodKeepsNoLeaf) {
  clear(0, 10, 39, 30);
  put(5, 20, "lv1");
  fallback = 0;  // tested; fruit leaves never give a sapling
  blockFrames();
  EXPECT_EQ(at(5, 20), "air");
  EXPECT_EQ(drops()["ap"], 1);
  EXPECT_EQ(drops()["sl"], 0);

  put(10, 20, "lv");
  put(11, 20, "wd");  // not the tree's own wood
  script = {0, 0.5};  // tested, no sapling
  blockFrames();
  EXPECT_EQ(at(10, 20), "air");
  EXPECT_EQ(drops()["sl"], 0);
}

TEST_F(Plants, AttachedPlantsVanishWithoutAnItem) {
  clear(0, 10, 39, 30);
  put(5, 10, "dt");
  put(5, 11, "fw1");
  put(8, 10, "sd");
  put(8, 11, "sl");
  put(12, 10, "gb");
  put(12, 11, "gasd");
  blockFrames();
  EXPECT_EQ(at(5, 11), "fw1");
  EXPECT_EQ(at(8, 11), "air");  // a sapling wants dirt
  EXPECT_EQ(at(12, 11), "gasd");
  EXPECT_TRUE(world->toGrow.has(12, 11));
  put(5, 10, "air");
  blockFrames();
  EXPECT_EQ(at(5, 11), "air");
  EXPECT_TRUE(drops().empty());
}

// [SECTION] ground

TEST_F(Plants, DirtWearsGrassUnderTheOpenSky) {
  clear(0, 10, 39, 30);
  put(5, 10, "dt");
  put(5, 12, "b");  // a barrier lets the light through
  put(8, 10, "dt");
  giveRenderer(5, 10);
  giveRenderer(8, 10);
  blockFrames();
  EXPECT_EQ(world->states.get(5, 10).asInt(), 1);
  EXPECT_EQ(world->states.get(8, 10).asInt(), 1);
  // One solid block in the five cells above, and the next test finds it bare.
  put(8, 14, "r");
  dynamic_cast<varnel::Block_Dirt&>(*block(8, 10)).now = true;
  blockFrames();
  EXPECT_EQ(world->states.get(8, 10).asInt(), 2);

  // Without a renderer the first test writes nothing, and waits for the draw.
  put(12, 10, "dt");
  blockFrames();
  EXPECT_FALSE(world->states.has(12, 10));
  auto* dirt = dynamic_cast<varnel::Block_Dirt*>(block(12, 10));
  ASSERT_NE(dirt, nullptr);
  EXPECT_FALSE(dirt->now);
}

TEST_F(Plants, GrassEatenBySheepStaysBareWhileItsObjectLives) {
  clear(0, 10, 39, 30);
  put(5, 10, "dt");
  giveRenderer(5, 10);
  blockFrames();
  ASSERT_EQ(world->states.get(5, 10).asInt(), 1);
  world->states.set(5, 10, Dyn(2));
  auto* dirt = dynamic_cast<varnel::Block_Dirt*>(block(5, 10));
  dirt->updateRenderer();
  dirt->now = true;
  blockFrames();
  EXPECT_EQ(world->states.get(5, 10).asInt(), 2);
}

TEST_F(Plants, FarmlandDriesWithoutWaterNear) {
  struct Case {
    int32_t dx;
    int32_t dy;
    bool wet;
  };
  const std::vector<Case> cases{{3, 0, true}, {-3, 0, true}, {0, -1, true}, {0, -2, false}, {4, 0, false}};
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    put(15, 20, "farm");
    put(15 + c.dx, 20 + c.dy, "wr");
    fallback = 0;
    blockFrames();
    fallback = 0.5;
    EXPECT_EQ(at(15, 20), c.wet ? "farm" : "dt") << c.dx << ", " << c.dy;
  }
}

TEST_F(Plants, MyceliumSporesAndMushrooms) {
  clear(0, 10, 39, 30);
  put(5, 10, "myc");
  varnel::GlobalSave::particles = 1;
  fallback = 0;
  blockFrames();
  EXPECT_TRUE(at(5, 11) == "ms1" || at(5, 11) == "ms2");
  // It stands on mycelium.
  fallback = 0.5;
  blockFrames();
  EXPECT_NE(at(5, 11), "air");
  varnel::GlobalSave::particles = 3;
}

}  // namespace plants_test
