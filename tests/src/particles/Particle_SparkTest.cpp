// Sparks (world and screen) and critical-hit stars: speeds, ageing, blinking and ends.
#include "particles/Particle_Spark.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "particles/Particle_Critical.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "src/particles/ParticleFixture.hpp"

namespace {

using varnel::Game;

class Sparks : public varnel_test::ParticleFixture {
 protected:
  void SetUp() override {
    ParticleFixture::SetUp();
    Game::set_fps(50);
  }
};

TEST_F(Sparks, ASparkWithoutSpeedsStaysPutFlickersAndBlinks) {
  // The colour (int(0.5 x 5 + 1) = 3), the id; then each frame's age step of 0.5 / 50.
  varnel_test::fixRandom(0.5);
  auto spark = quorant::makeRef<varnel::Particle_Spark>(10, -5, std::nullopt, std::nullopt, game.get(), world.get());
  EXPECT_EQ(spark->color, 3);
  int shown = 0, hidden = 0, frames = 0;
  bool sawStart = false, sawColour = false;
  while (alive(*spark) && frames < 400) {
    game->runParticles();
    ++frames;
    if (!alive(*spark)) break;
    EXPECT_EQ(spark->x, 10);
    EXPECT_EQ(spark->y, -5);
    const bool showing = drawnWidth(*spark) > 0;
    if (spark->age <= 0.5) {
      EXPECT_TRUE(showing) << spark->age;
      sawStart |= draws(*spark, "particle_spark", "start");
      sawColour |= draws(*spark, "particle_spark", "3");
    }
    (showing ? shown : hidden) += 1;
  }
  EXPECT_TRUE(sawStart);
  EXPECT_TRUE(sawColour);
  EXPECT_GT(hidden, 40);
  EXPECT_GT(shown, hidden);
  // Removed on the step past 1.5: in steps of 0.01, the 150th in doubles.
  EXPECT_EQ(frames, 150);
}

TEST_F(Sparks, ItsPictureAndBlinkFollowItsAge) {
  struct Case {
    double age;
    const char* frame;
    bool shown;
  } cases[] = {
      {0, "2", true},      {0.02, "2", true},  {0.08, "start", true}, {0.5, "start", true},
      {0.72, "2", false},  {0.77, "2", true},  {1.0, "2", true},      {1.2, "end", false},
      {1.4, "end", true},  {1.5, "end", false},  // still drawn (collapsed) at exactly 1.5
  };
  varnel_test::fixRandom(0.3);  // colour int(2.5) = 2
  auto spark = quorant::makeRef<varnel::Particle_Spark>(10, -5, 0.2, 0.0, game.get(), world.get());
  game->set_pawsed(true);
  for (const Case& c : cases) {
    spark->age = c.age;
    game->runParticles();
    ASSERT_TRUE(alive(*spark)) << c.age;
    EXPECT_TRUE(draws(*spark, "particle_spark", c.frame)) << c.age;
    EXPECT_EQ(drawnWidth(*spark) > 0, c.shown) << c.age;
    EXPECT_EQ(spark->x, 10) << "paused: no motion";
  }
  EXPECT_NEAR(drawnWidth(*spark), 0, 1e-12);
  game->set_pawsed(false);
  game->runParticles();
  EXPECT_FALSE(alive(*spark));
  EXPECT_TRUE(pool().isFree(0));
}

TEST_F(Sparks, ThrownSparksSlowInBlocksOnTheWorldAndInPixelsOnTheScreen) {
  varnel_test::fixRandom(0.5);
  auto spark = quorant::makeRef<varnel::Particle_Spark>(10, -5, 0.1, -0.06, game.get(), world.get());
  EXPECT_DOUBLE_EQ(spark->xSpeed, 0.05);
  game->runParticles();
  EXPECT_DOUBLE_EQ(spark->x, 10 + 0.05 * std::sqrt(0.95));
  EXPECT_DOUBLE_EQ(spark->y, -5 - 0.03 * std::sqrt(0.95));
  // A tenth of a block across while shown, on the zoom's pixel grid.
  EXPECT_NEAR(drawnWidth(*spark), 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(corner(*spark).x, std::floor(spark->x * 30) / 30 - 0.1);

  auto screen = quorant::makeRef<varnel::Particle_SS_Spark>(100, 50, *app, 4.0);
  game->set_pawsed(true);
  platform->frame();
  EXPECT_DOUBLE_EQ(screen->x, 100 + 2 * std::sqrt(0.95));
  EXPECT_EQ(screen->y, 50);
  EXPECT_NEAR(drawnWidth(*screen), 6, 1e-9);
  EXPECT_EQ(corner(*screen).x, std::floor(screen->x) - 3);
}

TEST_F(Sparks, ACriticalStarFadesInTwentyFramesAndFreezesWhilePaused) {
  // Speeds int(0.9 x 5 - 2) = 2 and int(0.1 x 5 - 2) = -1, the angle, the size, the place, the id.
  varnel_test::scriptRandom({0.9, 0.1, 0.5, 0.5, 1.0 - 1e-9, 0, 0.5});
  auto star = quorant::makeRef<varnel::Particle_Critical>(10, -5, game.get(), world.get());
  EXPECT_EQ(star->xSpeed, 1);
  EXPECT_EQ(star->ySpeed, -0.5);
  EXPECT_EQ(star->rotation, 45);
  EXPECT_EQ(star->scale, 0.8);
  EXPECT_NEAR(star->x, 10.5, 1e-8);
  EXPECT_EQ(star->y, -5.5);
  varnel_test::fixRandom(0.5);
  game->set_pawsed(true);
  for (int i = 0; i < 10; ++i) game->runParticles();
  EXPECT_NEAR(star->x, 10.5, 1e-8);
  EXPECT_EQ(tint(*star)[3], 1);
  EXPECT_TRUE(draws(*star, "particle_critical"));
  game->set_pawsed(false);
  int frames = 0;
  while (alive(*star) && frames < 100) {
    game->runParticles();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  // At most a thirtieth of a block a frame, slowing.
  EXPECT_LT(star->x, 10.5 + 1.0 / 30 / (1 - std::sqrt(0.8)));
}

}  // namespace
