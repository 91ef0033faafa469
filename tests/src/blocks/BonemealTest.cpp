// Bone meal: saplings, mushrooms and crops grow; grass and sand scatter plants around.
#include <gtest/gtest.h>

#include "src/blocks/BlockWorldFixture.hpp"

namespace bonemeal_test {

using quorant::Dyn;

class Bonemeal : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 30);
  }
};

TEST_F(Bonemeal, ASaplingNeedsDirtAndSevenFreeCells) {
  put(5, 10, "dt");
  put(5, 11, "sl");
  put(5, 18, "r");  // six free cells
  EXPECT_FALSE(game->useBonemeal(5, 11));
  EXPECT_EQ(at(5, 11), "sl");
  put(5, 18, "air");
  EXPECT_TRUE(game->useBonemeal(5, 11));
  EXPECT_EQ(at(5, 11), "wd1");
  EXPECT_FALSE(world->toGrow.has(5, 11));

  put(10, 10, "cdt");
  put(10, 11, "sl");
  EXPECT_FALSE(game->useBonemeal(10, 11));
  put(15, 10, "gb");
  put(15, 11, "gasd");
  EXPECT_FALSE(game->useBonemeal(15, 11));
  EXPECT_EQ(at(15, 11), "gasd");
}

TEST_F(Bonemeal, MushroomsAndCrops) {
  put(5, 10, "myc");
  put(5, 11, "ms1");
  EXPECT_TRUE(game->useBonemeal(5, 11));
  EXPECT_EQ(at(5, 11), "msb4");

  put(10, 10, "r");
  put(10, 11, "ms2");
  EXPECT_FALSE(game->useBonemeal(10, 11));

  world->wheat.set(15, 11, Dyn(3));
  put(15, 10, "farm");
  put(15, 11, "seed");
  EXPECT_TRUE(game->useBonemeal(15, 11));
  EXPECT_EQ(world->wheat.get(15, 11).asInt(), 7);
  EXPECT_TRUE(game->useBonemeal(15, 11));  // used up, nothing more to do

  put(20, 10, "dt");  // bare dirt
  EXPECT_FALSE(game->useBonemeal(20, 10));
}

TEST_F(Bonemeal, GrassScattersPlantsByTheFirstDrawOfZero) {
  struct Case {
    std::deque<double> draws;
    const char* plant;
  };
  const std::vector<Case> cases{
      {{0.5, 0.5, 0.01}, "sc"},  // past the sapling, the sugar cane's draw is 0
      {{}, "lgr"},               // every draw fails
      {{0.1}, "air"},            // int(0.3) = 0: the cell is left
  };
  for (const Case& c : cases) {
    clear(0, 10, 39, 30);
    world->states.set(5, 10, Dyn(1));
    put(5, 10, "dt");
    script = c.draws;
    EXPECT_TRUE(game->useBonemeal(5, 10));
    EXPECT_EQ(at(5, 11), c.plant);
  }
}

TEST_F(Bonemeal, SandGrowsCactusOnlyBetweenAirAndNoShrubBesideIt) {
  put(5, 10, "sd");
  put(6, 10, "sd");
  put(7, 10, "sd");
  // (5, 10) a cactus; (6, 10) a desert shrub beside it, refused; (7, 10) a desert shrub.
  script = {0.5, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  EXPECT_TRUE(game->useBonemeal(6, 10));
  EXPECT_EQ(at(5, 11), "ct");
  EXPECT_EQ(at(6, 11), "air");
  EXPECT_EQ(at(7, 11), "ds");
}

}  // namespace bonemeal_test
