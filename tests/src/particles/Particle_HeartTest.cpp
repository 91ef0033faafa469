// Hearts and growth sparkles, world and screen: their sizes, rise, fade and places.
#include "particles/Particle_Heart.hpp"

#include <gtest/gtest.h>

#include "particles/Particle_Grow.hpp"
#include "particles/Particle_SS_Grow.hpp"
#include "particles/Particle_SS_Heart.hpp"
#include "src/particles/ParticleFixture.hpp"

namespace {

using varnel::Game;

// Adds no set-up, so each test sets the frame rate or particle setting it relies on.
class Hearts : public varnel_test::ParticleFixture {};

// The width is 0.3 times the scale, which runs from 1 to 1.5 with the draw: 0.5 gives 1.25 and so
// 0.375.
TEST_F(Hearts, HeartsAreAThirdToHalfABlockWideAndSparklesSevenNinthsOfThat) {
  struct Case {
    const char* kind;
    double r, wide;
  } cases[] = {
      {"heart", 0, 0.3},  {"heart", 0.999999, 0.45},          {"heart", 0.5, 0.375},
      {"grow", 0, 0.3 * 7 / 9}, {"grow", 0.999999, 0.45 * 7 / 9},
  };
  varnel::GlobalSave::particles = 1;
  for (const Case& c : cases) {
    game->particles.clear();
    varnel_test::fixRandom(c.r);
    game->addParticles(c.kind, 1, 0, {10, 0}, {-5, 0});
    ASSERT_EQ(game->particles.size(), 1u);
    // The width is read from the drawn quad, so a frame has to run first.
    game->runParticles();
    EXPECT_NEAR(drawnWidth(*game->particles.begin()->second), c.wide, 1e-5) << c.kind << " " << c.r;
  }
}

TEST_F(Hearts, AHeartDrawsItsPlaceSizeAndSpeedThenItsIdAndRisesStraightUp) {
  Game::set_fps(50);
  // dx, dy, scale, speed, the id.
  varnel_test::scriptRandom({0.75, 0, 0.5, 0.5, 0.5});
  // Takes its draws in the scripted order, the id last, so a draw added to the constructor shifts
  // those after it.
  auto heart = quorant::makeRef<varnel::Particle_Heart>(10, -5, game.get(), world.get());
  EXPECT_EQ(heart->x, 10.25);
  EXPECT_DOUBLE_EQ(heart->y, -5 - 1.0 / 3);
  EXPECT_EQ(heart->scale, 1.25);
  // -(0.5 x 8 + 1) / 10, halved.
  EXPECT_DOUBLE_EQ(heart->yqSpeed, -0.25);
  // Half of 2147483647, cut down to a whole number.
  EXPECT_EQ(heart->id, "particle1073741823");
  const double y0 = heart->y;
  game->runParticles();
  EXPECT_EQ(heart->x, 10.25);
  // The speed counts thirtieths of a block per frame, and negative is up.
  EXPECT_DOUBLE_EQ(heart->y, y0 - 0.25 / 30);
  EXPECT_DOUBLE_EQ(heart->alpha, 1 - 0.005);
  EXPECT_EQ(tint(*heart), (std::vector<double>{1, 1, 1, heart->alpha}));
  EXPECT_TRUE(draws(*heart, "particle_heart"));
}

TEST_F(Hearts, TheyFadeOverFourSecondsOfUnpausedFramesAtAnyFrameRate) {
  struct Case {
    double fps;
    int frames;
  } cases[] = {{50, 200}, {25, 100}};
  varnel_test::fixRandom(0.5);
  for (const Case& c : cases) {
    Game::set_fps(c.fps);
    for (bool grow : {false, true}) {
      game->set_pawsed(false);
      // Converting one branch to the base Ref gives both branches of the choice a common type.
      quorant::Ref<varnel::Particle_Base> p =
          grow ? quorant::Ref<varnel::Particle_Base>(quorant::makeRef<varnel::Particle_Grow>(10, -5, game.get(), world.get()))
               : quorant::makeRef<varnel::Particle_Heart>(10, -5, game.get(), world.get());
      // Paused frames neither move nor age it; it stays drawn.
      game->set_pawsed(true);
      const double y = p->y;
      for (int i = 0; i < 30; ++i) game->runParticles();
      EXPECT_EQ(p->y, y);
      EXPECT_TRUE(alive(*p));
      // Thirty paused frames leave the alpha at 1, so the count below starts from a full life.
      EXPECT_EQ(tint(*p)[3], 1);
      game->set_pawsed(false);
      int frames = 0;
      while (alive(*p) && frames < 1000) {
        game->runParticles();
        ++frames;
      }
      // Four seconds times the rate: 4 x 50 = 200 and 4 x 25 = 100, with the frame that ends it
      // counted. A fade not scaled to the frame rate would give equal counts.
      EXPECT_EQ(frames, c.frames) << c.fps << (grow ? " grow" : " heart");
    }
  }
}

// The two draws are the ends of the range. 0.999999 stands just short of 1, which moves the place
// by about 0.00002 pixels, well within the tolerance.
TEST_F(Hearts, ScreenHeartsSpreadTenPixelsAcrossAndFiveUpOrDownAndNeverPause) {
  Game::set_fps(50);
  struct Case {
    double r, dx, dy, speed;
  } cases[] = {{0, -10, -5, -0.1}, {0.999999, 10, 5, -0.45}};
  for (const Case& c : cases) {
    for (bool grow : {false, true}) {
      varnel_test::fixRandom(c.r);
      quorant::Ref<varnel::Particle_SS_Heart> p = grow ? quorant::makeRef<varnel::Particle_SS_Grow>(100, 50, *app)
                                                       : quorant::makeRef<varnel::Particle_SS_Heart>(100, 50, *app);
      EXPECT_NEAR(p->x, 100 + c.dx, 1e-4);
      EXPECT_NEAR(p->y, 50 + c.dy, 1e-4);
      EXPECT_NEAR(p->yqSpeed, c.speed, 1e-6);
      game->set_pawsed(true);
      const double y = p->y;
      // Screen particles are built on the app, without game or world, and advance with the
      // platform's frame instead of runParticles.
      platform->frame();
      // Pixels a frame, paused game or not; nine pixels wide at scale 1 (sparkles 7/9).
      EXPECT_DOUBLE_EQ(p->y, y + p->yqSpeed);
      EXPECT_NEAR(drawnWidth(*p), 9 * p->scale, 1e-9);
      EXPECT_TRUE(draws(*p, grow ? "particle_grow" : "particle_heart"));
      // Ends this one before the next is made, so that only one is on screen at a time.
      p->remove();
    }
  }
}

}  // namespace
