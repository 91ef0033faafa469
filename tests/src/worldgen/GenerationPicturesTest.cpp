// A freshly generated world drawn on a real GL ES 2 context as the world screen draws it (sky,
// world, light, clouds, vignette): the overworld around the spawn point near and far, the
// Nether's arrival room and the End's platform. The pictures go to the test output folder for a
// person to look at; a few measurements check that each shows ground, sky and its own colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/app/GamePictureFixture.hpp"
#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "world/World.hpp"

namespace generation_pictures_detail {

using varnel::Game;

constexpr uint32_t GENERATION_PICTURES_BACKDROP = 0xFF202020u;

struct GenerationPictures : varnel_test::WorldScreenPictureTest {
  GenerationPictures() : WorldScreenPictureTest(GENERATION_PICTURES_BACKDROP) {}

  // Runs the generation step as the frames do, until the world is ready and drawn.
  void generate() {
    int64_t calls = 0;
    while ((game->worldGen.generatingWorld != 0 || game->worldGen.making || game->worldGen.generateEnder || game->worldGen.generateNether) &&
           calls < 1'000'000) {
      game->ef2();
      ++calls;
    }
    ASSERT_FALSE(game->worldGen.making) << "the generation did not end";
  }
  // The first journey through a Nether portal (1) or an End portal (2), as the world screen
  // makes it: the scene saved and changed, the player placed, the new scene generated.
  void travel(int32_t portal) {
    game->usePortal(portal);
    game->worldView.renderChunks.clear();
    generate();
  }
  // The camera on the player at that zoom; the second frame (the vignette has caught up), saved.
  quorant::Ref<quorant::Image> picture(const char* name, double zoom) {
    game->zoom = zoom;
    game->resetCamera();
    wholeFrame();
    auto image = wholeFrame();
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty()) << name;
    return image;
  }
  // How many distinct colours (to 4 bits a channel) a box of the picture shows.
  static int colours(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    std::vector<bool> seen(4096);
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        const auto c = varnel_test::sceneAt(image, x, y);
        const size_t key = static_cast<size_t>((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        if (!seen[key]) {
          seen[key] = true;
          ++n;
        }
      }
    return n;
  }
};

TEST_F(GenerationPictures, TheOverworldAroundTheSpawnTheNetherAndTheEndOfANewWorld) {
  world->worldWidth = 1000;
  world->worldHeight = 120;
  Game::Options options;
  options.generate = true;
  options.seedText = "12345";
  options.cheats = quorant::Dyn(false);
  options.gamemode = 0;
  options.bonusChest = true;
  game = std::make_shared<Game>(world, scene, options);
  generate();
  world->tim = 20;  // noon

  auto spawn = picture("worldgen-overworld-spawn.png", 30);
  auto wide = picture("worldgen-overworld-wide.png", 8);
  // Ground below the player, sky above; the wide view shows many kinds of ground.
  EXPECT_GT(colours(*spawn, 0, 220, 552, 414), 12);
  EXPECT_GT(colours(*wide, 0, 207, 552, 414), 20);
  const varnel_test::Rgba sky = varnel_test::sceneAt(*spawn, 276, 20);
  EXPECT_GT(sky[2], sky[0]) << varnel_test::show(sky);

  travel(1);
  auto nether = picture("worldgen-nether.png", 30);
  picture("worldgen-nether-wide.png", 8);
  EXPECT_GT(colours(*nether, 0, 0, 552, 414), 8);

  travel(2);
  auto end = picture("worldgen-end.png", 30);
  picture("worldgen-end-wide.png", 8);
  EXPECT_GT(colours(*end, 0, 0, 552, 414), 6);
}

}  // namespace generation_pictures_detail
