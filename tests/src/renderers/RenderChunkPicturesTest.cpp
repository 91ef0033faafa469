// The world drawn through render chunks on a real GL ES 2 context and read back: a small world's
// cells show their atlas textures on the pixel grid, a changed cell shows its new texture in the
// same frame, a scene change and back draws the world again, and a hand-built landscape of every
// kind of ground is saved for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "src/app/GamePictureFixture.hpp"
#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "renderers/RenderChunk.hpp"
#include "renderers/Textures.hpp"
#include "support/FreshShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;
using varnel::Textures;

constexpr uint32_t CHUNK_PICTURES_SKY = 0xFF8FB8DEu;

struct ChunkPictures : varnel_test::ChunkPictureTest {
  ChunkPictures() : ChunkPictureTest(CHUNK_PICTURES_SKY) {}
  // Without an application the world has no open screen to tell of its changes: the test tells
  // the screen itself, as World::setFG does for the open one.
  void change(int32_t x, int32_t y, const char* id) {
    world->setFG(x, y, id);
    game->renderBlock(x, y);
  }
};

TEST_F(ChunkPictures, ASmallWorldShowsItsTexturesAndAChangeShowsInTheSameFrame) {
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 8; ++y) world->setFG(x, y, y < 5 ? "r" : (y < 7 ? "dt" : "sd"));
  makeGame(20.3, -6.6);
  // Dirt turns its picture by a random quarter: drawn unturned here, its texels are the picture's.
  quorant::Random::setSource([] { return 0.0; });
  auto before = frame();
  EXPECT_FALSE(varnel_test::savePicture(*before, "render-chunks-small-world.png").empty());
  EXPECT_EQ(matchingTexels(*before, 20, 4, "stone"), opaqueTexels("stone"));
  EXPECT_EQ(matchingTexels(*before, 19, 6, "dirt"), opaqueTexels("dirt"));
  EXPECT_EQ(matchingTexels(*before, 21, 7, "sand"), opaqueTexels("sand"));
  // Above the ground only sky.
  const quorant::Point air = screenOf(20, 9, 8, 8);
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*before, static_cast<int>(air.x), static_cast<int>(air.y)),
                                {0x8F, 0xB8, 0xDE, 0xFF}, 2));

  // A changed cell: its new texture in the very next frame, its chunk not rebuilt.
  varnel::RenderChunk* chunk = game->getRenderChunk(20, 6);
  ASSERT_NE(chunk, nullptr);
  const int32_t quads = chunk->entity->numQuads;
  change(20, 6, "gv");
  change(21, 6, "air");
  auto after = frame();
  EXPECT_FALSE(varnel_test::savePicture(*after, "render-chunks-changed-cell.png").empty());
  EXPECT_EQ(matchingTexels(*after, 20, 6, "gravel"), opaqueTexels("gravel"));
  EXPECT_EQ(matchingTexels(*after, 19, 6, "dirt"), opaqueTexels("dirt"));
  const quorant::Point mined = screenOf(21, 6, 8, 8);
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*after, static_cast<int>(mined.x), static_cast<int>(mined.y)),
                                {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  // Dirt has two quads, its ground and its grass fringe: gravel takes one in its place, air none.
  EXPECT_EQ(chunk->entity->numQuads, quads - 3);
}

TEST_F(ChunkPictures, AfterASceneChangeAndBackTheWorldIsDrawnAgain) {
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 6; ++y) world->setFG(x, y, "cs");
  makeGame(20, -4);
  auto first = frame();
  EXPECT_EQ(matchingTexels(*first, 20, 5, "cobblestone"), opaqueTexels("cobblestone"));
  // Away: the chunks are emptied and the other scene (nothing in it here) is drawn from its own.
  // (World::loadScene empties the open screen's chunks; here the screen is not open.)
  const int32_t home = world->sceneNum;
  world->savee();
  world->loadScene(home + 1);
  game->worldView.renderChunks.clear();
  auto away = frame();
  const quorant::Point p = screenOf(20, 5, 8, 8);
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*away, static_cast<int>(p.x), static_cast<int>(p.y)),
                                {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  // Back: the first scene's ground again.
  world->savee();
  world->loadScene(home);
  game->worldView.renderChunks.clear();
  auto back = frame();

  EXPECT_FALSE(varnel_test::savePicture(*back, "render-chunks-scene-back.png").empty());
  EXPECT_EQ(matchingTexels(*back, 20, 5, "cobblestone"), opaqueTexels("cobblestone"));
}

TEST_F(ChunkPictures, AHandBuiltLandscapeOfEveryKindOfGround) {
  // Columns of ground from left to right, bedrock at the bottom, a sea and a lava pool, ores in
  // the stone, and a few plants, wood and leaves above.
  const char* surface[] = {"dtg", "dtg", "dt",        "cdt", "gdt",  "farm",        "myc",   "sd",    "sd",   "ss",
                           "gv",  "cy1", "snowblock", "ice", "fice", "wr",          "wr",    "wr",    "sd",   "dtg",
                           "dtg", "ms",  "cs",        "ob",  "n",    "n",           "magma", "ssd",   "glow", "la",
                           "la",  "n",   "es",        "es",  "egem", "portalstone", "dsb",   "coral", "web",  "dtg"};
  static_assert(std::size(surface) == 40);
  const char* ores[] = {"clore", "in", "gd", "rs", "lap", "dmore", "os", "to"};
  for (int32_t x = 0; x < 40; ++x) {
    world->setFG(x, 0, "br");
    for (int32_t y = 1; y < 7; ++y) world->setFG(x, y, "r");
    world->setFG(x, 7, surface[x]);
    world->setFG(x, 8, surface[x]);
    if (x % 5 == 2) world->setFG(x, 3 + x % 3, ores[(x / 5) % 8]);
  }
  for (int32_t y = 9; y < 13; ++y) world->setFG(3, y, "wd1");
  for (int32_t x = 2; x < 5; ++x)
    for (int32_t y = 12; y < 15; ++y)
      if (world->getFG(x, y) == "air") world->setFG(x, y, "lv");
  world->setFG(1, 9, "lgr");
  world->setFG(20, 9, "snow");
  world->setFG(22, 9, "TNT");
  world->setFG(23, 9, "gs");
  world->setFG(24, 9, "wp");
  makeGame(20, -10);
  game->zoom = 13.8;  // the whole 40 x 20 landscape on the screen
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "render-chunks-landscape.png").empty());
  game->zoom = 30;
  game->camera.set(8, -8);
  auto close = frame();
  EXPECT_FALSE(varnel_test::savePicture(*close, "render-chunks-landscape-zoom30.png").empty());
  EXPECT_EQ(matchingTexels(*close, 7, 8, "sand"), opaqueTexels("sand"));
}

}  // namespace
