// Plant growth: crop stages, the fruit of melon and pumpkin stems, and saplings growing into
// trees, with every chance scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/world/WorldStepFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::fixRandom;
using varnel_test::scriptRandom;

constexpr double PICK = 0.15;         // int(0.15 x 10) = 1: the crop is looked at
constexpr double PASS = 0.5;          // not picked
constexpr double FRUIT = 0.2;         // below 1/3: a full stem tries to grow a fruit
constexpr double NO_FRUIT = 0.9;      // not this time
constexpr double LEFT = 0.2;          // int(0.2 x 2) x 2 - 1 = -1
constexpr double RIGHT = 0.7;         // +1
constexpr double SAPLING = 1.5 / 70;  // int(r x 70) = 1: the sapling is picked

class PlantGrowth : public varnel_test::WorldStepTest {
 protected:
  bool achieved(int32_t n) { return world->achieve.get(n).truthy(); }
  // A full-grown stem at (10, 5) with the ground below both sides.
  void stem(const char* id, const char* leftGround = "dt", const char* rightGround = "dt") {
    world->setFG(10, 4, "dt");
    world->setFG(10, 5, id);
    world->setFG(9, 4, leftGround);
    world->setFG(11, 4, rightGround);
    world->wheat.set(10, 5, Dyn(7));
  }
};

TEST_F(PlantGrowth, CropsRiseOneStageWhenPickedAndStopAtSeven) {
  world->wheat.set(1, 1, Dyn(6));
  world->wheat.set(2, 1, Dyn(3));
  world->wheat.set(3, 1, Dyn("ripe"));  // no number: left alone
  scriptRandom({PICK, PASS, PICK});
  game->worldStep.growCrops();
  EXPECT_EQ(world->wheat.get(1, 1).asInt(), 7);
  EXPECT_EQ(world->wheat.get(2, 1).asInt(), 3);
  EXPECT_FALSE(achieved(23));
  // Full grown and picked: no more stages, and the achievement whether or not a fruit grows.
  scriptRandom({PICK, NO_FRUIT, PASS, PASS});
  game->worldStep.growCrops();
  EXPECT_EQ(world->wheat.get(1, 1).asInt(), 7);
  EXPECT_TRUE(achieved(23));
  EXPECT_EQ(world->wheat.size(), 3u);
}

TEST_F(PlantGrowth, WhereAStemPutsItsFruit) {
  struct Case {
    const char* what;
    const char* stem;
    const char* leftGround;
    const char* rightGround;
    const char* leftCell;
    const char* rightCell;
    std::vector<double> draws;
    int32_t side;    // where the fruit lands; 0: nowhere
    Dyn stateAfter;  // the stem's side entry
  };
  const std::vector<Case> cases{
      {"both free, the coin says left", "wseed", "dt", "dt", "air", "air", {PICK, FRUIT, LEFT}, -1, Dyn(-1)},
      {"both free, the coin says right", "wseed", "dt", "farm", "air", "air", {PICK, FRUIT, RIGHT}, 1, Dyn(1)},
      {"stone under the chosen side", "wseed", "r", "farm", "air", "air", {PICK, FRUIT, LEFT}, 1, Dyn(1)},
      {"a block on the left: right first", "pseed", "dt", "dt", "r", "air", {PICK, FRUIT}, 1, Dyn(1)},
      {"a block on the right: left first", "pseed", "dt", "dt", "air", "r", {PICK, FRUIT}, -1, Dyn(-1)},
      {"grass is no ground", "wseed", "dtg", "dtg", "air", "air", {PICK, FRUIT, LEFT}, 0, Dyn()},
      // The fallback side is taken, but a fruit only grows into an empty cell.
      {"fallback side occupied", "wseed", "r", "dt", "air", "r", {PICK, FRUIT}, 0, Dyn()},
      {"no fruit this time", "wseed", "dt", "dt", "air", "air", {PICK, NO_FRUIT}, 0, Dyn()},
      {"a crop has no fruit", "wh", "dt", "dt", "air", "air", {PICK, FRUIT}, 0, Dyn()},
  };
  for (const Case& c : cases) {
    SetUp();
    stem(c.stem, c.leftGround, c.rightGround);
    world->setFG(9, 5, c.leftCell);
    world->setFG(11, 5, c.rightCell);
    scriptRandom(c.draws);
    game->worldStep.growCrops();
    std::string fruit = std::string(c.stem) == "pseed" ? "pk" : "mel";
    EXPECT_EQ(world->getFG(9, 5), c.side == -1 ? fruit : std::string(c.leftCell)) << c.what;
    EXPECT_EQ(world->getFG(11, 5), c.side == 1 ? fruit : std::string(c.rightCell)) << c.what;
    EXPECT_TRUE(world->states.get(10, 5).deepEquals(c.stateAfter)) << c.what;
    EXPECT_TRUE(achieved(23)) << c.what;
    TearDown();
  }
}

TEST_F(PlantGrowth, AStemCarriesOneFruitUntilItIsPicked) {
  stem("wseed");
  world->setFG(11, 5, "mel");
  world->states.set(10, 5, Dyn(1));
  scriptRandom({PICK, FRUIT});
  game->worldStep.growCrops();
  EXPECT_EQ(world->getFG(9, 5), "air");
  // A melon on the left that this stem did not grow does not count.
  world->setFG(11, 5, "air");
  world->setFG(9, 5, "mel");
  scriptRandom({PICK, FRUIT});  // the left cell is taken: right
  game->worldStep.growCrops();
  EXPECT_EQ(world->getFG(11, 5), "mel");
  // Harvested, the stem (still marked right) grows a new one.
  world->setFG(11, 5, "air");
  world->setFG(9, 5, "air");
  scriptRandom({PICK, FRUIT, RIGHT});
  game->worldStep.growCrops();
  EXPECT_EQ(world->getFG(11, 5), "mel");
}

TEST_F(PlantGrowth, SaplingsGrowOnceWhenPickedWithRoomAbove) {
  struct Case {
    const char* what;
    const char* plant;
    const char* soil;
    int32_t roofRow;  // a block this many cells above; 0: none
    bool grows;
    const char* soilAfter;
  };
  const std::vector<Case> cases{
      {"sapling on dirt", "sl", "dt", 0, true, "dt"},
      {"sapling on coarse dirt", "sl", "cdt", 8, true, "cdt"},
      {"sapling on grass", "sl", "dtg", 0, false, "dtg"},
      {"a roof six cells up", "sl", "dt", 6, false, "dt"},
      {"a roof seven cells up", "sl", "dt", 7, false, "dt"},
      {"golden seed on a gold block", "gasd", "gb", 0, true, "gdt"},
      {"golden seed on gold soil", "gasd", "gdt", 0, true, "dt"},
      {"golden seed on dirt", "gasd", "dt", 0, false, "dt"},
      {"sapling on a gold block", "sl", "gb", 0, false, "gb"},
  };
  for (const Case& c : cases) {
    SetUp();
    world->setFG(20, 9, c.soil);
    world->setFG(20, 10, c.plant);
    world->toGrow.set(20, 10, Dyn(true));
    if (c.roofRow != 0) world->setFG(20, 10 + c.roofRow, "r");
    fixRandom(SAPLING);
    game->worldStep.growSaplings();
    EXPECT_EQ(world->getFG(20, 10), c.grows ? "wd1" : c.plant) << c.what;
    EXPECT_EQ(world->getFG(20, 9), c.soilAfter) << c.what;
    EXPECT_EQ(world->getFG(20, 11), c.grows ? "wd1" : "air") << c.what;  // the trunk
    EXPECT_EQ(world->achieve.get(10).truthy(), c.grows) << c.what;
    EXPECT_FALSE(world->toGrow.has(20, 10)) << c.what;  // tried once, grown or not
    // The crown: every draw of 0.02 picks the large one and plain leaves.
    EXPECT_EQ(world->getFG(19, 13), c.grows ? "lv" : "air") << c.what;
    TearDown();
  }
}

TEST_F(PlantGrowth, UnpickedSaplingsWait) {
  world->setFG(5, 9, "dt");
  world->setFG(5, 10, "sl");
  world->toGrow.set(5, 10, Dyn(true));
  world->toGrow.set(30, 10, Dyn(true));  // no sapling there: picked, dropped
  scriptRandom({0.5, SAPLING});
  game->worldStep.growSaplings();
  EXPECT_EQ(world->getFG(5, 10), "sl");
  EXPECT_TRUE(world->toGrow.has(5, 10));
  EXPECT_FALSE(world->toGrow.has(30, 10));
}

}  // namespace
