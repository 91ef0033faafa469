// A small world built by scripted right presses and drawn through the render chunks: stairs and
// slabs facing away from the player, torches on the walls, a door, a bed and poured water.
#include <gtest/gtest.h>

#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "src/player/MouseFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;

struct PlaceBlockPictures : ChunkPictureTest {
  PlaceBlockPictures() : ChunkPictureTest(0xFF8FB8DEu) {}

  // A right press with the kind held, the player standing in column playerX (feet on row 10).
  void press(const char* type, int32_t x, int32_t y, double playerX, Dyn extras = Dyn::record()) {
    world->worldX = playerX;
    world->worldY = -10;
    rightPress(*game, type, x, y, std::move(extras), 5, Target::NONE);
  }
};

TEST_F(PlaceBlockPictures, AWorldBuiltByRightPresses) {
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 10; ++y) world->setFG(x, y, y < 6 ? "r" : "dt");
  // A wall to hang torches on, a shelf for a slab, a pit for the water.
  for (int32_t y = 10; y < 14; ++y) world->setFG(16, y, "r");
  for (int32_t x = 22; x < 27; ++x) world->setFG(x, 14, "r");
  world->setFG(12, 9, "air");
  world->setFG(13, 9, "air");
  world->setFG(12, 8, "air");
  makeGame(20, -13);

  press("stairr", 18, 10, 20.5);  // the player on the right: rises to the left
  press("stairr", 23, 10, 20.5);  // on the left: rises to the right
  press("halfr", 24, 10, 20.5);   // on the ground: the lower half
  press("halfr", 25, 13, 22.5);   // under the shelf: the upper half
  press("th", 17, 12, 20.5);      // on the wall to its left
  press("th", 21, 14, 19.5);      // on the shelf's end to its right
  press("dr", 14, 10, 16.5);
  press("bed", 27, 10, 24.5, Dyn::record({{"type", "red"}}));
  press("wbk", 12, 8, 14.5);
  press("wbk", 13, 9, 14.5);
  press("wbk", 12, 9, 14.5);

  EXPECT_EQ(world->states.get(18, 10).asInt(), 2);
  EXPECT_EQ(world->states.get(23, 10).asInt(), 1);
  EXPECT_EQ(world->states.get(25, 13).asInt(), 2);
  EXPECT_EQ(world->states.get(17, 12).asInt(), 2);
  EXPECT_EQ(world->getFG(14, 11), "dr2");
  EXPECT_EQ(world->getFG(28, 10), "bed2");
  EXPECT_EQ(world->getFG(12, 8), "wr");

  auto picture = frame();
  EXPECT_FALSE(savePicture(*picture, "placing-built-world.png").empty());
}

}  // namespace
}  // namespace varnel_test
