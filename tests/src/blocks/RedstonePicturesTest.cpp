// A redstone circuit drawn whole (sky, world, light, clouds, vignette) on a real GL ES 2 context:
// by day, at night lit by its torches' small lights and the lamp's large one, and at night with
// the lever off, the lamp's light gone. The pictures are saved for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blocks/redstone/Block_Lever.hpp"
#include "render/Lighting.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace {

constexpr uint32_t BACKDROP = 0xFFC08040u;

struct RedstonePictures : varnel_test::WorldScreenPictureTest {
  RedstonePictures() : WorldScreenPictureTest(BACKDROP) { expectCleanShaders = true; }

  // Flat ground up to row 60, the circuit standing on it around x 30.
  void build() {
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 100;
    for (int32_t x = 0; x < 60; ++x)
      for (int32_t y = 0; y <= 60; ++y) world->setFG(x, y, y == 60 ? "dtg" : (y > 57 ? "dt" : "r"));
    world->worldX = 45.5;
    world->worldY = -61;
    game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(31, -64);
    game->zoom = 30;
    for (int32_t x = 0; x < 60; x += 8)
      for (int32_t y = 56; y < 72; y += 8) world->getChunk(x, y, true);
    auto put = [&](int32_t x, int32_t y, const char* id, int32_t mount = 0) {
      if (mount) world->states.set(x, y, quorant::Dyn(mount));
      world->setFG(x, y, id);
    };
    // The lever drives a wire into the lamp, which a torch hangs on (and so is dark).
    world->states2.set(22, 61, quorant::Dyn(1));
    put(22, 61, "lever", 1);
    for (int32_t x = 23; x <= 26; ++x) put(x, 61, "rsd");
    put(27, 61, "light");
    put(28, 61, "rstorch", 2);
    // A burning torch opens the door beside it.
    put(31, 61, "rstorch", 1);
    put(32, 61, "dr3");
    put(32, 62, "dr4");
    // A mob on the plate opens the door after it.
    put(35, 61, "pp");
    put(36, 61, "dr3");
    put(36, 62, "dr4");
    world->mobs.set("m1", quorant::Dyn::record({{"x", 35.5}, {"y", -60.5}}));
    put(39, 61, "rstorch", 1);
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
    const int sx = static_cast<int>((x + 0.5 - 31) * 30 + 276);
    const int sy = static_cast<int>((-(y + 0.5) + 64) * 30 + 207);
    const varnel_test::Rgba c = varnel_test::sceneAt(image, sx, sy);
    return c[0] + c[1] + c[2];
  }
};

TEST_F(RedstonePictures, ACircuitByDayAndAtNight) {
  build();
  EXPECT_EQ(world->getFG(32, 61), "dr1") << "the torch opened its door";
  EXPECT_EQ(world->getFG(36, 61), "dr1") << "the plate opened its door";
  EXPECT_EQ(game->lighting->lQuads.count("blockX27Y61"), 1u) << "the lamp is lit";
  EXPECT_EQ(game->lighting->lQuads.count("blockX28Y61"), 0u) << "the torch on the lamp is out";
  EXPECT_EQ(game->lighting->lQuads.count("blockX31Y61"), 1u);
  world->tim = 20;
  picture("redstone-day.png");
  world->tim = 70;
  auto lit = picture("redstone-night.png");
  dynamic_cast<varnel::Block_Lever*>(world->getBlock(22, 61))->useEvent();
  settle();
  EXPECT_EQ(game->lighting->lQuads.count("blockX27Y61"), 0u);
  EXPECT_EQ(game->lighting->lQuads.count("blockX28Y61"), 1u) << "the torch on the dark lamp burns";
  auto dark = picture("redstone-night-lever-off.png");
  // Over the lamp the night is lighter while it is lit.
  EXPECT_GT(brightnessAt(*lit, 26, 63), brightnessAt(*dark, 26, 63) + 10);
}

}  // namespace
