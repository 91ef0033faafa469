// Gravity blocks: the fall test two frames after a change, the record a falling block becomes,
// its setting down on the floor below, the anvil's damage, lava, and the dragon egg's jump.
#include <gtest/gtest.h>

#include <string>

#include "src/blocks/BlockWorldFixture.hpp"

namespace falling_blocks_test {

using quorant::Dyn;

class FallingBlocks : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(4, 5, 4, 9);  // a shaft down to the stone floor at row 4
    clear(0, 10, 39, 30);
    world->fallingBlockNum = 6;
  }
};

TEST_F(FallingBlocks, SandFallsOnItsThirdFrameAndSettlesOnTheFloor) {
  put(4, 10, "sd");
  blockFrames(2);
  EXPECT_EQ(at(4, 10), "sd");
  EXPECT_EQ(world->fallingBlocks.size(), 0u);
  blockFrames();
  EXPECT_EQ(at(4, 10), "air");
  ASSERT_TRUE(world->fallingBlocks.has("7"));
  EXPECT_TRUE(world->fallingBlocks.get("7").deepEquals(Dyn::array(
      {Dyn(7), Dyn("sd"), Dyn(4.5), Dyn(-10.5), Dyn(0), Dyn(5), Dyn(10), Dyn(false)})));
  entityFrames(60);
  EXPECT_EQ(world->fallingBlocks.size(), 0u);
  EXPECT_EQ(at(4, 5), "sd");
  EXPECT_TRUE(drops().empty());
}

TEST_F(FallingBlocks, AColumnFallsOneBlockAtATime) {
  put(4, 10, "gv");
  put(4, 11, "gv");
  blockFrames(3);
  EXPECT_EQ(at(4, 10), "air");
  EXPECT_EQ(at(4, 11), "gv");  // told by the fall below, it waits its two frames again
  blockFrames(3);
  EXPECT_EQ(at(4, 11), "air");
  EXPECT_EQ(world->fallingBlocks.size(), 2u);
}

TEST_F(FallingBlocks, AnAnvilCarriesItsDamageAndBreaksPastThree) {
  world->states.set(4, 10, Dyn(2));
  put(4, 10, "anvil");
  blockFrames(3);
  ASSERT_TRUE(world->fallingBlocks.has("7"));
  Dyn record = world->fallingBlocks.get("7");
  ASSERT_EQ(record.size(), 9u);
  EXPECT_EQ(record.get(8).asInt(), 2);
  entityFrames(60);
  EXPECT_EQ(at(4, 5), "anvil");
  EXPECT_EQ(world->states.get(4, 5).asInt(), 2);  // no wear at 0.5

  world->states.set(10, 10, Dyn(4));
  put(10, 9, "r");
  put(10, 10, "anvil");
  blockFrames();
  EXPECT_EQ(at(10, 10), "air");
  EXPECT_TRUE(drops().empty());
}

TEST_F(FallingBlocks, SandOverLavaIsGoneWithoutADrop) {
  put(4, 9, "la");
  put(4, 10, "sd");
  blockFrames(3);
  EXPECT_EQ(at(4, 10), "air");
  EXPECT_EQ(world->fallingBlocks.size(), 0u);
  EXPECT_TRUE(drops().empty());
}

TEST_F(FallingBlocks, SandComingToRestInABlockDropsAsAnItem) {
  world->fallingBlocks.set("1", Dyn::array({Dyn(1), Dyn("sd"), Dyn(20.5), Dyn(-5.5), Dyn(0), Dyn(0), Dyn(10),
                                            Dyn(false)}));
  entityFrames(2);
  EXPECT_EQ(world->fallingBlocks.size(), 0u);
  EXPECT_EQ(at(20, 5), "r");
  EXPECT_EQ(drops()["sd"], 1);
}

TEST_F(FallingBlocks, TheDragonEggJumpsToAFreeCellInTheGrid) {
  put(10, 15, "degg");
  // r1 0.46 gives 0 (truncated toward zero), so the first try is (0, 0); then (+9, -4).
  script = {0.46, 0.5, 0.95, 0.05};
  block(10, 15)->useEvent();
  EXPECT_EQ(at(10, 15), "air");
  EXPECT_EQ(at(19, 11), "degg");

  // Near the edge every try lands outside the grid: the egg stays rather than vanish.
  put(0, 15, "degg");
  fallback = 0;  // (-10, -5) each time
  block(0, 15)->useEvent();
  EXPECT_EQ(at(0, 15), "degg");
  EXPECT_EQ(draws, 4 + 100);
}

}  // namespace falling_blocks_test
