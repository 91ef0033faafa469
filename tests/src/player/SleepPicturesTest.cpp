// A bedroom at night drawn on a real GL ES 2 context while the player sleeps: the screen darkens
// with the sleep's count, to its full darkness just before the morning. Saved for a person to
// look at.
#include <gtest/gtest.h>

#include <memory>

#include "src/app/GamePictureFixture.hpp"
#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "render/Lighting.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;

constexpr uint32_t SLEEP_PICTURES_BACKDROP = 0xFF203040u;

struct SleepPictures : varnel_test::WorldScreenPictureTest {
  SleepPictures() : WorldScreenPictureTest(SLEEP_PICTURES_BACKDROP) { expectCleanShaders = true; }

  // A stone ground up to row 59 and a wooden room on it from x 14 to 26, rows 60 to 64, with a
  // plank backdrop, a torch on the wall and a bed at (19, 60) and (20, 60).
  void makeBedroom() {
    world->worldWidth = 40;
    world->worldHeight = 80;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 60; ++y) world->setFG(x, y, y == 59 ? "dtg" : "r");
    for (int32_t x = 14; x <= 26; ++x) {
      for (int32_t y = 60; y <= 65; ++y) {
        bool wall = x == 14 || x == 26 || y == 65;
        world->setFG(x, y, wall ? "wp" : "bdwp");
      }
    }
    world->setFG(17, 62, "th");
    world->setFG(19, 60, "bed1");
    world->setFG(20, 60, "bed2");
    world->worldX = 20;
    world->worldY = -60;
    world->tim = 70;
    game = std::make_shared<Game>(world, scene);
    game->camera.set(20, -62);
    game->zoom = 30;
    game->lighting->addLight("blockX17Y62", varnel::LightType::TORCH, 17.5, 62.5);
  }
  // The frame after n counts of the sleep, the camera on the bed.
  quorant::Ref<quorant::Image> sleepingAt(int32_t count, const char* name) {
    world->sleepingAnimation = count - 1;
    game->model.runSleepSequence();
    EXPECT_EQ(world->sleepingAnimation, count);
    game->camera.set(20, -62);
    wholeFrame();
    auto image = wholeFrame();
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty()) << name;
    return image;
  }
  static int brightness(const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; }
};

TEST_F(SleepPictures, TheBedroomDarkensAsTheNightGoesBy) {
  makeBedroom();
  Game::set_fps(50);
  game->useBed(20, 60);
  ASSERT_EQ(world->sleepingAnimation, 1);
  world->sleepingAnimation = 0;
  game->lighting->bedFrame = 1;
  auto awake = wholeFrame();
  world->sleepingAnimation = 1;
  auto half = sleepingAt(100, "sleep-count-100.png");
  EXPECT_DOUBLE_EQ(game->lighting->bedAlpha, 0.2);
  auto full = sleepingAt(199, "sleep-count-199.png");
  EXPECT_DOUBLE_EQ(game->lighting->bedAlpha, 199.0 / 200 * 0.4);
  // The torch-lit wall beside the bed darkens step by step.
  const int x = 276 - 3 * 30 + 15;
  const int y = 207 + 0 * 30;
  const int lit = brightness(varnel_test::sceneAt(*awake, x, y));
  const int mid = brightness(varnel_test::sceneAt(*half, x, y));
  const int dark = brightness(varnel_test::sceneAt(*full, x, y));
  EXPECT_LT(mid, lit);
  EXPECT_LT(dark, mid);
}

}  // namespace
