// A farm and a slime push drawn on a real GL ES 2 context after their blocks have run a few
// frames, saved for a person to look at: grass grown on the open dirt, bare under the stone,
// crops shown at their stages on wet farmland, a sugar cane and a cactus column, leaves on their
// trunk; a sticky piston that extended and pushed a slime block, which took the blocks above and
// below it along.
#include <gtest/gtest.h>

#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace plant_pictures_test {

using quorant::Dyn;

struct PlantPictures : varnel_test::ChunkPictureTest {
  PlantPictures() : ChunkPictureTest(0xFF8FB8DEu) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    openRendererWorld([] { return 0.5; });
  }
};

TEST_F(PlantPictures, AFarmAndASlimePush) {
  world->tim = 60;  // by night: the crops need no lamp
  for (int32_t x = 0; x < 19; ++x) put(x, 1, "r");
  // The farm: dirt, farmland kept wet by water, crops from stage 1 to 7, a cane, a cactus.
  for (int32_t x = 0; x < 11; ++x) put(x, 2, "dt");
  for (int32_t x = 1; x < 8; ++x) {
    put(x, 3, x == 4 ? "wr" : "farm");
    if (x != 4) {
      world->wheat.set(x, 4, Dyn(x < 4 ? x * 2 - 1 : x));
      put(x, 4, x % 2 ? "seed" : "carrot");
    }
  }
  put(9, 3, "dt");
  put(9, 4, "sc");
  put(9, 5, "sc");
  put(10, 3, "sd");
  put(10, 4, "ct");
  put(10, 5, "ct");
  // A tree with its leaves, and dirt under a stone roof.
  for (int32_t y = 3; y < 8; ++y) put(0, y, "wd1");
  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 8; y < 10; ++y) put(x, y, "lv");
  for (int32_t x = 4; x < 8; ++x) put(x, 9, "r");

  // The push: a sticky piston facing right, powered, a slime block with stone above and below.
  for (int32_t x = 12; x < 19; ++x) put(x, 2, "r");
  world->hasSignal.set(13, 4, Dyn::array({Dyn(15), Dyn(0)}));
  put(13, 4, "spiston", Dyn(2));
  put(14, 4, "slimeb");
  put(14, 5, "wp");
  put(14, 3, "gb");

  frame();  // the blocks get their pictures
  for (int i = 0; i < 4; ++i) {
    world->tick = 2 * i;
    game->runBlockEventsFrame();
  }
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "plants-farm-and-slime-push.png").empty());
  EXPECT_EQ(world->getFG(13, 4), "spiston1");
  EXPECT_EQ(world->getFG(15, 4), "slimeb");
  EXPECT_EQ(world->getFG(15, 5), "wp");
  EXPECT_EQ(world->getFG(15, 3), "gb");
  EXPECT_EQ(world->states.get(8, 2).asInt(), 1);  // grass on the open dirt
}

}  // namespace plant_pictures_test
