// Rails (flat, sloping, powered and unpowered), dispensers and droppers facing each way, and a
// sticky piston extended by a lever, drawn whole on a real GL ES 2 context by day. The picture is
// saved for a person to look at.
#include <gtest/gtest.h>

#include <memory>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace {

constexpr uint32_t BACKDROP = 0xFFC08040u;

struct MechanismPictures : varnel_test::WorldScreenPictureTest {
  MechanismPictures() : WorldScreenPictureTest(BACKDROP) { expectCleanShaders = true; }

  static constexpr int32_t G = 91;
  static constexpr double CAMERA_X = 31;
  static constexpr double CAMERA_Y = G + 4;

  void build() {
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 130;
    for (int32_t x = 0; x < 60; ++x)
      for (int32_t y = 0; y <= G; ++y) world->setFG(x, y, y == G ? "dtg" : (y > G - 3 ? "dt" : "r"));
    world->worldX = 55.5;
    world->worldY = -(G + 1.0);
    game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(CAMERA_X, -CAMERA_Y);
    game->zoom = 30;
    for (int32_t x = 0; x < 60; x += 8)
      for (int32_t y = G - 3; y < G + 13; y += 8) world->getChunk(x, y, true);
    auto put = [&](int32_t x, int32_t y, const char* id, int32_t state = 0) {
      if (state) world->states.set(x, y, quorant::Dyn(state));
      world->setFG(x, y, id);
    };
    const int32_t r = G + 1;
    // A track: a lever powers the powered rail, which feeds flat rails, a slope up onto a step and
    // flat rails on top, an activator and a detector rail, and an unpowered powered rail.
    world->states2.set(20, r, quorant::Dyn(1));
    put(20, r, "lever", 1);
    put(21, r, "railp");
    for (int32_t x = 22; x <= 24; ++x) put(x, r, "rail");
    put(26, r, "r");
    put(27, r, "r");
    put(25, r, "rail");
    put(26, r + 1, "rail");
    put(27, r + 1, "raila");
    put(28, r, "raild");
    put(29, r, "railp");
    // Dispensers facing left, right, up and down, and a dropper.
    put(32, r, "dispense", 1);
    put(33, r, "dispense", 2);
    put(34, r, "dispense", 3);
    put(34, r + 1, "dispense", 4);
    put(35, r, "dropper", 2);
    // A sticky piston facing right, extended by the lever on its left.
    world->states2.set(38, r, quorant::Dyn(1));
    put(38, r, "lever", 1);
    put(39, r, "spiston", 2);
    put(41, r, "wd");
    for (int i = 0; i < 12; ++i) {
      ++world->tick;
      game->runBlockEventsFrame();
    }
  }
};

TEST_F(MechanismPictures, RailsDispensersAndAnExtendedPiston) {
  build();
  const int32_t r = G + 1;
  EXPECT_EQ(world->getFG(39, r), "spiston1");
  EXPECT_EQ(world->getFG(40, r), "spiston2");
  EXPECT_EQ(world->getFG(41, r), "wd");
  world->tim = 20;
  wholeFrame();
  // The blocks' frames with their renderers made, as every frame of the screen runs them.
  for (int i = 0; i < 2; ++i) {
    ++world->tick;
    game->runBlockEventsFrame();
  }
  auto image = wholeFrame();
  EXPECT_FALSE(varnel_test::savePicture(*image, "mechanisms-day.png").empty());
  // Closer, over the track's slope and its powered rails.
  game->zoom = 60;
  game->camera.set(26, -(G + 2.0));
  wholeFrame();
  auto close = wholeFrame();
  EXPECT_FALSE(varnel_test::savePicture(*close, "mechanisms-rails-close.png").empty());
}

}  // namespace
