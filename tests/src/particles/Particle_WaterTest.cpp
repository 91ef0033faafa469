// Water droplets and bubbles, lava blobs and dust: states, speeds, motion and ends.
#include "particles/Particle_Water.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "particles/Particle_Dust.hpp"
#include "particles/Particle_LavaBubble.hpp"
#include "src/particles/ParticleFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel::Particle_Water;

// Over the fixture's stone (rows 0 to 9): a pool of water in columns 4 to 9, rows 10 to 17.
class WaterParticles : public varnel_test::ParticleFixture {
 protected:
  void SetUp() override {
    ParticleFixture::SetUp();
    Game::set_fps(50);
    for (int32_t x = 4; x < 10; ++x)
      for (int32_t y = 10; y < 18; ++y) world->setFG(x, y, "wr");
  }
  // A water particle exactly at (x, y) and at rest: no sideways speed, no rise, no offset.
  quorant::Ref<Particle_Water> still(double x, double y) {
    varnel_test::scriptRandom({0.5, 0.5, 0, 0.25, 0.5, 0.5});
    auto drop = quorant::makeRef<Particle_Water>(x, y, game.get(), world.get());
    varnel_test::fixRandom(0.5);
    return drop;
  }
};

TEST_F(WaterParticles, TheSpawnerSetsTheDirectionAndHalvesTheSpeedsASecondTime) {
  struct Case {
    Dyn options;
    const char* direction;
  } cases[] = {{Dyn(), "up"}, {Dyn::record({{"bubble", "down"}}), "down"},
               {Dyn::record({{"bubble", "sideways"}}), "up"}, {Dyn::record({{"bubble", 3}}), "up"}};
  varnel::GlobalSave::particles = 1;
  for (const Case& c : cases) {
    game->particles.clear();
    varnel_test::fixRandom(0.8);
    game->addParticles("water", 1, 0, {12, 0}, {-15, 0}, false, c.options);
    ASSERT_EQ(game->particles.size(), 1u);
    auto& drop = static_cast<Particle_Water&>(*game->particles.begin()->second);
    EXPECT_EQ(drop.bubbleDirection, c.direction);
    // Picked (0.8 x 20 - 10) x 0.5 = 3 and -(0.8 x 40) / 5 = -6.4: a quarter of each.
    EXPECT_DOUBLE_EQ(*drop.xqSpeed, 0.75);
    EXPECT_DOUBLE_EQ(drop.yqSpeed, -1.6);
    EXPECT_EQ(drop.randomStartingNumber, 0.8);
  }
  // Made by its constructor alone: half, and moved by up to a sixth of a block.
  varnel_test::fixRandom(0.8);
  auto drop = quorant::makeRef<Particle_Water>(12, -15, game.get(), world.get());
  EXPECT_DOUBLE_EQ(*drop->xqSpeed, 1.5);
  EXPECT_DOUBLE_EQ(drop->yqSpeed, -3.2);
  EXPECT_DOUBLE_EQ(drop->x, 12 + 0.1);
  EXPECT_DOUBLE_EQ(drop->y, -15 + 0.1);
}

TEST_F(WaterParticles, OneInASolidBlockGoesOnItsFirstUnpausedFrame) {
  auto drop = still(12.5, -5.5);
  game->set_pawsed(true);
  game->runParticles();
  EXPECT_TRUE(alive(*drop));
  EXPECT_TRUE(draws(*drop, "particle_bubble"));
  game->set_pawsed(false);
  game->runParticles();
  EXPECT_FALSE(alive(*drop));
}

TEST_F(WaterParticles, ADropletFallsIntoWaterRisesAsABubbleAndBurstsAtTheSurface) {
  auto drop = still(6.5, -18.3);
  game->runParticles();
  // Its first frame takes the droplet state: no motion, an empty quad that keeps its index.
  EXPECT_EQ(drop->currentFrame, Particle_Water::DROPLET);
  EXPECT_EQ(drop->y, -18.3);
  EXPECT_EQ(drawnWidth(*drop), 0);
  EXPECT_FALSE(pool().isFree(drop->quadPosition));
  int frames = 0;
  bool bubbled = false;
  double lowest = drop->y;
  while (alive(*drop) && frames < 100) {
    const int32_t was = drop->currentFrame;
    game->runParticles();
    ++frames;
    if (!alive(*drop)) break;
    if (drop->currentFrame == Particle_Water::BUBBLE && was == Particle_Water::DROPLET) {
      bubbled = true;
      EXPECT_EQ(drawnWidth(*drop), 0) << "the frame it turns into a bubble";
      continue;
    }
    EXPECT_TRUE(draws(*drop, bubbled ? "particle_bubble" : "particle_water"));
    EXPECT_NEAR(drawnWidth(*drop), 1.0 / 6, 1e-9);
    // Opaque whatever its life left.
    EXPECT_FALSE(pool().hasCustomAttribValues("color", drop->quadPosition));
    if (bubbled) {
      EXPECT_LT(drop->y, lowest);
    }
    lowest = std::max(lowest, drop->y);
  }
  EXPECT_TRUE(bubbled);
  EXPECT_TRUE(drop->wasABubble);
  // It left through the surface (row 17's top, y = -18) long before its life ran out.
  EXPECT_LT(drop->y, -18);
  EXPECT_GT(drop->alpha, 0.5);
  EXPECT_LT(frames, 30);
}

TEST_F(WaterParticles, ASinkingBubbleSwaysAtASteadyPaceUntilItsLifeRunsOut) {
  varnel::GlobalSave::particles = 1;
  varnel_test::fixRandom(0.3);
  game->addParticles("water", 1, 0, {6.5, 0}, {-17.2, 0}, false, Dyn::record({{"bubble", "down"}}));
  auto drop = game->particles.begin()->second;
  auto& bubble = static_cast<Particle_Water&>(*drop);
  game->runParticles();
  ASSERT_EQ(bubble.currentFrame, Particle_Water::BUBBLE);
  int frames = 0;
  double minX = bubble.x, maxX = bubble.x;
  while (alive(bubble) && frames < 100) {
    const double y = bubble.y;
    world->tick += 1;
    game->runParticles();
    ++frames;
    if (!alive(bubble)) break;
    EXPECT_DOUBLE_EQ(bubble.y, y + 1.5 / 30);
    minX = std::min(minX, bubble.x);
    maxX = std::max(maxX, bubble.x);
  }
  // Forty moving frames of life; swaying both ways about a second a swing.
  EXPECT_EQ(frames, 40);
  EXPECT_GT(maxX - minX, 0.05);
}

TEST_F(WaterParticles, ALavaBlobRisesTenFramesFallsAndFadesInTwenty) {
  // The sideways draw, the speed's, then the id.
  varnel_test::scriptRandom({0.75, 0.5, 0.5});
  auto blob = quorant::makeRef<varnel::Particle_LavaBubble>(12, -12, game.get(), world.get());
  EXPECT_EQ(blob->x, 12.25);
  EXPECT_EQ(blob->ySpeed, -2.5);
  EXPECT_EQ(blob->xSpeed, 0);
  int frames = 0;
  double top = blob->y;
  int topFrame = 0;
  while (alive(*blob) && frames < 100) {
    game->runParticles();
    ++frames;
    if (alive(*blob) && blob->y < top) {
      top = blob->y;
      topFrame = frames;
    }
  }
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(topFrame, 9);  // the tenth frame's speed is 0: it stays
}

TEST_F(WaterParticles, DustTakesATenthOfTheDriftOffItsSpeedGrowsAndFadesInAHundredFrames) {
  struct Case {
    double drift, xSpeed;
  } cases[] = {{0, -(0.5 * 30 - 14) / 15 / 2}, {10, (-(0.5 * 30 - 14) / 15 - 1) / 2}};
  for (const Case& c : cases) {
    varnel_test::fixRandom(0.5);
    auto dust = quorant::makeRef<varnel::Particle_Dust>(12, -10, game.get(), world.get(), c.drift);
    EXPECT_DOUBLE_EQ(dust->xSpeed, c.xSpeed) << c.drift;
    EXPECT_DOUBLE_EQ(dust->ySpeed, -1.0 / 6);
    EXPECT_EQ(dust->x, 12);
    EXPECT_DOUBLE_EQ(dust->y, -10 - 1.0 / 3);
    EXPECT_EQ(dust->scale, 3);
    int frames = 0;
    while (alive(*dust) && frames < 200) {
      game->runParticles();
      ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_NEAR(dust->scale, 3 + 100 * 0.075, 1e-9);
  }
}

}  // namespace
