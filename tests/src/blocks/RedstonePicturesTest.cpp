// A redstone circuit drawn whole (sky, world, light, clouds, vignette) on a real GL ES 2 context:
// by day, at night lit by its torches' small lights and the lamp's large one, and at night with
// the lever off, the lamp's light gone. The pictures are saved for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blocks/redstone/Block_Lever.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace {

constexpr uint32_t REDSTONE_BACKDROP = 0xFFC08040u;

struct RedstonePictures : varnel_test::WorldScreenPictureTest {
  RedstonePictures() : WorldScreenPictureTest(REDSTONE_BACKDROP) { expectCleanShaders = true; }

  // The ground's top row: high enough that the sky counts the circuit as in the open (below row
  // 90 it is underground and as dark by day as by night).
  static constexpr int32_t G = 91;
  // The camera's cell, over the middle of the circuit.
  static constexpr double CAMERA_X = 31;
  static constexpr double CAMERA_Y = G + 4;

  // Flat ground up to row G, the circuit standing on it around x 30.
  void build() {
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 130;
    for (int32_t x = 0; x < 60; ++x)
      for (int32_t y = 0; y <= G; ++y) world->setFG(x, y, y == G ? "dtg" : (y > G - 3 ? "dt" : "r"));
    world->worldX = 45.5;
    world->worldY = -(G + 1.0);
    game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(CAMERA_X, -CAMERA_Y);
    game->zoom = 30;
    for (int32_t x = 0; x < 60; x += 8)
      for (int32_t y = G - 3; y < G + 13; y += 8) world->getChunk(x, y, true);
    auto put = [&](int32_t x, int32_t y, const char* id, int32_t mount = 0) {
      if (mount) world->states.set(x, y, quorant::Dyn(mount));
      world->setFG(x, y, id);
    };
    const int32_t r = G + 1;  // the row the circuit stands in
    // The lever drives a wire into the lamp, which a torch hangs on (and so is dark).
    world->states2.set(22, r, quorant::Dyn(1));
    put(22, r, "lever", 1);
    for (int32_t x = 23; x <= 26; ++x) put(x, r, "rsd");
    put(27, r, "light");
    put(28, r, "rstorch", 2);
    // A burning torch opens the door beside it.
    put(31, r, "rstorch", 1);
    put(32, r, "dr3");
    put(32, r + 1, "dr4");
    // A mob on the plate opens the door after it.
    put(35, r, "pp");
    put(36, r, "dr3");
    put(36, r + 1, "dr4");
    world->mobs.set("m1", quorant::Dyn::record({{"x", 35.5}, {"y", -(G + 0.5)}}));
    put(39, r, "rstorch", 1);
    settle();
  }
  void settle() {
    for (int i = 0; i < 8; ++i) {
      ++world->tick;
      game->runBlockEventsFrame();
    }
  }
  quorant::Ref<quorant::Image> picture(const char* name) {
    wholeFrame();
    auto image = wholeFrame();
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty()) << name;
    return image;
  }
  // The screen point over cell (x, y) and its brightness.
  int brightnessAt(const quorant::Image& image, double x, double y) const {
    const int sx = static_cast<int>((x + 0.5 - CAMERA_X) * 30 + 276);
    const int sy = static_cast<int>((-(y + 0.5) + CAMERA_Y) * 30 + 207);
    const varnel_test::Rgba c = varnel_test::sceneAt(image, sx, sy);
    return c[0] + c[1] + c[2];
  }
};

TEST_F(RedstonePictures, ACircuitByDayAndAtNight) {
  build();
  const int32_t r = G + 1;
  EXPECT_EQ(world->getFG(32, r), "dr1") << "the torch opened its door";
  EXPECT_EQ(world->getFG(36, r), "dr1") << "the plate opened its door";
  EXPECT_EQ(game->lighting->lQuads.count(quorant::cat("blockX27Y", r)), 1u) << "the lamp is lit";
  EXPECT_EQ(game->lighting->lQuads.count(quorant::cat("blockX28Y", r)), 0u) << "the torch on the lamp is out";
  EXPECT_EQ(game->lighting->lQuads.count(quorant::cat("blockX31Y", r)), 1u);
  world->tim = 20;
  auto day = picture("redstone-day.png");
  world->tim = 70;
  auto lit = picture("redstone-night.png");
  dynamic_cast<varnel::Block_Lever*>(world->getBlock(22, r))->useEvent();
  settle();
  EXPECT_EQ(game->lighting->lQuads.count(quorant::cat("blockX27Y", r)), 0u);
  EXPECT_EQ(game->lighting->lQuads.count(quorant::cat("blockX28Y", r)), 1u) << "the torch on the dark lamp burns";
  auto dark = picture("redstone-night-lever-off.png");
  // The open sky by day is far brighter than the night, away from the lights.
  EXPECT_GT(brightnessAt(*day, 23, r + 6), brightnessAt(*lit, 23, r + 6) + 100);
  // Over the lamp the night is lighter while it is lit.
  EXPECT_GT(brightnessAt(*lit, 26, r + 2), brightnessAt(*dark, 26, r + 2) + 10);
}

}  // namespace
