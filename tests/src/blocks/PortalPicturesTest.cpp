// Portals, lights and fences drawn on a real GL ES 2 context after their blocks ran, saved for a
// person to look at: an active End portal over its row of filled frames, and a cave at night lit
// by torches, a lantern, glowstone and a spawner, darkened round an odd torch, with a healing
// crystal beaming at the player and a fence with its gate.
#include <gtest/gtest.h>

#include <memory>

#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "blocks/portals/Block_PortalFrame.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace portal_pictures_test {

using quorant::Dyn;

struct PortalPictures : varnel_test::WorldScreenPictureTest {
  PortalPictures() : WorldScreenPictureTest(0xFF000000u) {}
  void loadImages() override {
    WorldScreenPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/end_portal.png", "end_portal");
  }

  // A stone world of 40 x 120 with an open room at x 6 to 32, rows floor to floor + 7; the world
  // is dark deep under its top (rows below 70) whatever the time.
  void makeRoom(int32_t tim, int32_t roomFloor) {
    floor = roomFloor;
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 40;
    world->worldHeight = 120;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < floor + 30; ++y)
        world->setFG(x, y, x >= 6 && x <= 32 && y >= floor && y <= floor + 7 ? "air" : "r");
    world->tim = tim;
  }
  void open(double playerX, double playerY) {
    world->worldX = playerX;
    world->worldY = playerY;
    game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(19.5, -3 - floor);
    game->zoom = 30;
    varnel::Game::set_fps(50);
  }
  int32_t floor = 10;
};

TEST_F(PortalPictures, AnActiveEndPortal) {
  makeRoom(10, 100);  // a room open to the daylight
  for (int32_t x = 16; x <= 22; ++x) {
    world->states.set(x, 100, Dyn(2));
    world->setFG(x, 100, "pf");
  }
  world->setFG(13, 100, "th");
  world->setFG(25, 100, "th");
  open(9.5, -100);
  world->tick = 300;
  wholeFrame();  // the chunks and their pictures made
  for (int i = 0; i < 3; ++i) game->runBlockEventsFrame();
  // The entity pools are drawn after the render chunks.
  auto picture = wholeFrame([this] {
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
  });
  EXPECT_FALSE(varnel_test::savePicture(*picture, "end-portal-active.png").empty());

  ASSERT_TRUE(game->worldView.entityPools.count(varnel::Block_PortalFrame::POOL_ID));
  EXPECT_EQ(game->worldView.entityPools.at(varnel::Block_PortalFrame::POOL_ID)->entity->numQuads, 4);
  // The surface covers the three rows over the frames: not the stone grey of the wall behind.
  const varnel_test::Rgba inside = varnel_test::sceneAt(*picture, 276, 207);
  EXPECT_FALSE(inside[0] == inside[1] && inside[1] == inside[2]) << "a grey pixel where the surface is";
}

TEST_F(PortalPictures, ACaveAtNightLitByTorchesLanternGlowstoneAndASpawner) {
  makeRoom(60, 10);  // deep underground at night
  world->setFG(11, 10, "th");
  world->setFG(13, 10, "hcl");
  for (int32_t y = 10; y <= 12; ++y) world->setFG(17, y, "r");
  world->states.set(18, 11, Dyn(2));
  world->setFG(18, 11, "th");  // on the pillar's side
  world->setFG(20, 10, "lant");
  world->setFG(22, 13, "glow");
  world->setFG(24, 10, "mobSpawner");
  for (int32_t x = 25; x <= 27; ++x) world->setFG(x, 10, x == 26 ? "fncg" : "fnc");
  world->setFG(28, 11, "r");
  world->setFG(28, 12, "ortorch");
  open(15.5, -10);
  wholeFrame();  // the chunks and their pictures made
  for (int i = 0; i < 3; ++i) game->runBlockEventsFrame();
  auto picture = wholeFrame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "lights-cave-at-night.png").empty());
  for (const auto& [x, y] : {std::pair{11, 10}, {18, 11}, {20, 10}, {22, 13}, {24, 10}, {28, 12}})
    EXPECT_TRUE(game->lighting->lQuads.count(varnel::Block::getID(x, y))) << x << ", " << y;
  EXPECT_EQ(world->getFG(18, 11), "th") << "the wall holds the torch";
  // By the glowstone the cave is brighter than round the odd torch.
  const varnel_test::Rgba lit = varnel_test::sceneAt(*picture, 276 + 30 * 3, 207 - 15);
  const varnel_test::Rgba dark = varnel_test::sceneAt(*picture, 276 + 30 * 9, 207 + 15);
  EXPECT_GT(lit[0] + lit[1] + lit[2], dark[0] + dark[1] + dark[2]);
}

}  // namespace portal_pictures_test
