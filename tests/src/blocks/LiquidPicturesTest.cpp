// Liquids, fire and the small water blocks drawn on a real GL ES 2 context after their blocks
// ran, saved for a person to look at: by day water, lava and acid settled on the ground and
// falling from ledges, a fire on wood, frosted ice, a lily pad and seaweed in a pool; at night a
// cave lit by lava, acid and a fire, and the same cave once the fire is out.
#include <gtest/gtest.h>

#include <memory>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "render/Lighting.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace liquid_pictures_test {

using quorant::Dyn;

struct LiquidPictures : varnel_test::ChunkPictureTest {
  LiquidPictures() : ChunkPictureTest(0xFF8FB8DEu) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    openRendererWorld([] { return 0.5; });
  }
};

TEST_F(LiquidPictures, LiquidsFireIceAndWaterPlantsByDay) {
  world->tim = 10;
  for (int32_t x = 0; x < 19; ++x) put(x, 1, "r");
  // Water settled between two walls, lava beside it; a ledge dropping water, one dropping acid.
  put(0, 2, "r");
  put(7, 2, "r");
  put(3, 2, "wr");
  put(9, 2, "r");
  put(15, 2, "r");
  put(12, 2, "la");
  for (int32_t x = 0; x < 3; ++x) put(x, 6, "r");
  put(1, 7, "wr");
  for (int32_t x = 15; x < 19; ++x) put(x, 6, "r");
  put(17, 7, "ad");
  // Fire on a wooden beam, frosted ice.
  for (int32_t x = 9; x < 12; ++x) put(x, 8, "wd");
  put(10, 9, "fire");
  put(6, 8, "fice", Dyn(2));
  // A pool with a lily pad and seaweed on sand.
  for (int32_t x = 3; x < 9; ++x) {
    put(x, 9, "r");
    put(x, 10, x == 6 ? "sd" : "r");
  }
  put(3, 11, "r");
  put(8, 11, "r");
  for (int32_t x = 4; x < 8; ++x) {
    world->water.set(x, 11, Dyn::array({Dyn(10), Dyn(10)}));
    put(x, 11, x == 6 ? "sw" : "wr");
  }
  put(4, 12, "lp");

  frame();  // the blocks get their pictures
  for (int i = 0; i < 8 * 24; ++i) {
    world->tick = i;
    game->runBlockEventsFrame();
  }
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "liquids-by-day.png").empty());
  EXPECT_EQ(world->getFG(4, 2), "wr");
  EXPECT_EQ(world->getFG(10, 2), "la");
  EXPECT_EQ(world->getFG(4, 12), "lp");
  EXPECT_EQ(world->getFG(6, 11), "sw");
  EXPECT_EQ(world->getFG(10, 9), "fire");
}

struct CavePictures : varnel_test::WorldScreenPictureTest {
  CavePictures() : WorldScreenPictureTest(0xFF000000u) {}
};

TEST_F(CavePictures, ACaveLitByLavaAcidAndFireThenWithTheFireOut) {
  world = std::make_shared<varnel::World>();
  world->cheats = false;
  world->worldWidth = 40;
  world->worldHeight = 40;
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 40; ++y) world->setFG(x, y, x >= 6 && x <= 32 && y >= 10 && y <= 17 ? "air" : "r");
  world->setFG(9, 10, "la");
  world->setFG(28, 10, "ad");
  world->setFG(19, 10, "wd");
  world->setFG(19, 11, "fire");
  world->tim = 60;  // night
  world->worldX = 16.5;
  world->worldY = -10;
  game = std::make_shared<varnel::Game>(world, scene);
  game->camera.set(19.5, -13);
  game->zoom = 30;
  varnel::Game::set_fps(50);
  world->gameRules.set("dofiretick", Dyn(false));  // the fire stands still for the picture
  for (int i = 0; i < 3; ++i) game->runBlockEventsFrame();
  auto lit = wholeFrame();
  EXPECT_FALSE(varnel_test::savePicture(*lit, "liquids-cave-lit.png").empty());
  EXPECT_TRUE(game->lighting->lQuads.count(varnel::Block::getID(19, 11)));

  game->requestRemove(19, 11, true, false, true);
  for (int i = 0; i < 3; ++i) game->runBlockEventsFrame();
  auto out = wholeFrame();
  EXPECT_FALSE(varnel_test::savePicture(*out, "liquids-cave-fire-out.png").empty());
  EXPECT_FALSE(game->lighting->lQuads.count(varnel::Block::getID(19, 11)));
  EXPECT_TRUE(game->lighting->lQuads.count(varnel::Block::getID(9, 10)));
  EXPECT_TRUE(game->lighting->lQuads.count(varnel::Block::getID(28, 10)));
  // Where the fire was, the picture is darker.
  const varnel_test::Rgba before = varnel_test::sceneAt(*lit, 276, 207 + 30 * 2);
  const varnel_test::Rgba after = varnel_test::sceneAt(*out, 276, 207 + 30 * 2);
  EXPECT_LT(after[0] + after[1] + after[2], before[0] + before[1] + before[2]);
}

}  // namespace liquid_pictures_test
