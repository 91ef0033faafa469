// The world's particles drawn through the render chunks and the particle pool on a real GL ES 2
// context, read back: rain over a pond and a hill, snow over a snowy field, and the fragments of
// a block being mined. The random source is seeded; the pictures go to the test output folder
// for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "particles/Particle_Mining.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

constexpr uint32_t SKY = 0xFF1E2A44u;

struct ParticlePictures : ChunkPictureTest {
  ParticlePictures() : ChunkPictureTest(SKY) {}

  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    varnel::GlobalSave::particles = 3;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) world->setFG(x, y, y < 7 ? "r" : "dt");
    world->worldX = 20.5;
    world->worldY = -10;
    world->biomeList.assign(40, "forest");
  }
  // `frames` of the weather and the particle pass, then one frame of the world and its
  // particles, read back.
  quorant::Ref<quorant::Image> weather(int frames) {
    for (int32_t i = 0; i < frames; ++i) {
      ++world->tick;
      game->inGame1();
      game->runParticles();
    }
    scene->clear();
    game->renderWorld();
    game->runParticles();
    scene->render();
    return scene->toImage();
  }
  // Pixels above the ground (screen rows above y1) that are not the sky.
  int marked(const quorant::Image& image, int y1) const {
    int n = 0;
    for (int y = 0; y < y1; ++y)
      for (int x = 0; x < 552; ++x)
        if (!near(sceneAt(image, x, y), {0x1E, 0x2A, 0x44, 0xFF}, 2)) ++n;
    return n;
  }
};

TEST_F(ParticlePictures, RainFallsOverAPondAndAHill) {
  for (int32_t x = 14; x < 18; ++x) world->setFG(x, 9, "wr");
  for (int32_t y = 10; y < 13; ++y)
    for (int32_t x = 24; x < 28 - (y - 10); ++x) world->setFG(x, y, "dt");
  world->raining = 1;
  makeOpenGame(20.5, -13);
  quorant::Random::reset(3);
  auto picture = weather(120);
  EXPECT_GT(game->particles.size(), 40u);
  // The streaks show against the sky above the ground (whose top is at screen row 207 + 90).
  EXPECT_GT(marked(*picture, 200), 300);
  EXPECT_FALSE(savePicture(*picture, "particles-rain.png").empty());
}

TEST_F(ParticlePictures, SnowFallsOverASnowyField) {
  for (int32_t x = 0; x < 40; ++x) world->snowRegions.set(x, quorant::Dyn(true));
  world->raining = 1;
  makeOpenGame(20.5, -13);
  quorant::Random::reset(4);
  auto picture = weather(400);
  EXPECT_GT(game->particles.size(), 20u);
  EXPECT_GT(marked(*picture, 200), 100);
  EXPECT_FALSE(savePicture(*picture, "particles-snow.png").empty());
}

TEST_F(ParticlePictures, MiningABlockThrowsItsFragments) {
  world->setFG(20, 10, "wd");
  world->setFG(21, 10, "cs");
  makeOpenGame(20.5, -11);
  quorant::Random::reset(5);
  game->mineBlock(20, 10);
  game->mineBlock(21, 10);
  game->addParticles("portal", 4, 0, {17, 1}, {-12, 1});
  auto picture = weather(6);
  EXPECT_EQ(game->particles.size(), 24u);
  EXPECT_GT(marked(*picture, 200), 100);
  EXPECT_FALSE(savePicture(*picture, "particles-mining.png").empty());
}

}  // namespace
}  // namespace varnel_test
