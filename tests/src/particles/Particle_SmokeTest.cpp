// Smoke: dark puffs that rise steadily, light ones thrown with a speed, and the screen twin.
#include "particles/Particle_Smoke.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "particles/Particle_Heart.hpp"
#include "particles/Particle_SS_Smoke2.hpp"
#include "particles/Particle_Smoke2.hpp"
#include "src/particles/ParticleFixture.hpp"

namespace {

using varnel::Game;

class Smoke : public varnel_test::ParticleFixture {};

TEST_F(Smoke, ADarkPuffShiftsOnceThenRisesStraightAndEndsAfterItsFifthPicture) {
  // The id, then the set-up: a quarter turn (int(0.5 x 4) = 2), a shift (int(0.99 x 9) - 4 = 4
  // pixels), the size.
  varnel_test::scriptRandom({0.5, 0.5, 0.99, 0.5});
  auto puff = quorant::makeRef<varnel::Particle_Smoke>(10, -5, game.get(), world.get());
  EXPECT_DOUBLE_EQ(puff->rotation, std::numbers::pi);
  EXPECT_DOUBLE_EQ(puff->x, 10 + 4.0 / 30);
  EXPECT_EQ(puff->scale, 0.75);
  // Paused, the first picture is drawn at rest.
  game->set_pawsed(true);
  game->runParticles();
  EXPECT_TRUE(draws(*puff, "particle_smoke_dark", "1"));
  EXPECT_NEAR(drawnWidth(*puff), 0.25, 1e-9);  // 2 x scale x 1/6, turned half round: same size
  game->set_pawsed(false);
  // A hit of the 1/12 chance (int(r x 12) = 1) each frame, the next quarter turn from the same draw.
  const double x = puff->x;
  varnel_test::fixRandom(0.1);
  int frames = 0;
  double y = puff->y;
  while (alive(*puff) && frames < 20) {
    game->runParticles();
    ++frames;
    if (!alive(*puff)) break;
    EXPECT_LE(puff->frame, 5);
    EXPECT_TRUE(draws(*puff, "particle_smoke_dark", std::to_string(puff->frame)));
    EXPECT_EQ(puff->x, x);
    EXPECT_DOUBLE_EQ(puff->y, y - 0.35 / 30);
    y = puff->y;
  }
  // Pictures 2 to 5 on four frames, the fifth hit ends it.
  EXPECT_EQ(frames, 5);
  // Without a hit (int(r x 12) is 0) the picture stays.
  varnel_test::fixRandom(0.05);
  auto still = quorant::makeRef<varnel::Particle_Smoke>(10, -5, game.get(), world.get());
  for (int i = 0; i < 50; ++i) game->runParticles();
  EXPECT_EQ(still->frame, 1);
}

TEST_F(Smoke, ThrownSmokeTakesTheSpeedsGivenAndDrawsOnlyTheMissingOnes) {
  struct Case {
    std::optional<double> xs, ys;
    std::vector<double> draws;  // after the id and the set-up
    double xSpeed, ySpeed;
  } cases[] = {
      {std::nullopt, std::nullopt, {0.25, 0.75}, -4, 4},
      {std::nullopt, 0.0, {0.999999}, 0.999999 * 16 - 8, 0},  // only the vertical one given
      {3.0, -2.0, {}, 3, -2},
      {0.0, 0.0, {}, 0, 0},  // a given 0 is a speed
  };
  for (const Case& c : cases) {
    std::vector<double> script = {0.5, 0.1, 0.5, 0.2};
    script.insert(script.end(), c.draws.begin(), c.draws.end());
    varnel_test::scriptRandom(script);
    auto puff = quorant::makeRef<varnel::Particle_Smoke2>(10, -5, game.get(), world.get(), c.xs, c.ys);
    EXPECT_DOUBLE_EQ(puff->xSpeed, c.xSpeed);
    EXPECT_DOUBLE_EQ(puff->ySpeed, c.ySpeed);
    puff->remove();
  }
}

TEST_F(Smoke, ThrownSmokeAtRestStillRisesAndSlows) {
  varnel_test::fixRandom(0.05);  // no picture change
  auto puff = quorant::makeRef<varnel::Particle_Smoke2>(10, -5, game.get(), world.get(), 0.0, 0.0);
  const double y0 = puff->y, x0 = puff->x;
  const double pull = Game::migrateAcc(0.2, 0.93);
  EXPECT_NEAR(pull, 0.0509, 1e-4);
  game->runParticles();
  // The pull first, the move by half the speed, then the damping.
  EXPECT_DOUBLE_EQ(puff->y, y0 - pull * 0.5 / 30);
  EXPECT_DOUBLE_EQ(puff->ySpeed, -pull * std::sqrt(0.93));
  EXPECT_EQ(puff->x, x0);
  double y = puff->y;
  for (int i = 0; i < 10; ++i) {
    game->runParticles();
    EXPECT_LT(puff->y, y);
    y = puff->y;
  }
  // Four times as large as dark smoke: 2/3 block at the largest.
  EXPECT_NEAR(drawnWidth(*puff), 4 * puff->scale / 6, 1e-9);
  EXPECT_TRUE(draws(*puff, "particle_smoke", "1"));
}

TEST_F(Smoke, APuffDrawnWhereATintedParticleWasIsUntinted) {
  varnel_test::fixRandom(0.5);
  Game::set_fps(50);
  auto heart = quorant::makeRef<varnel::Particle_Heart>(10, -5, game.get(), world.get());
  for (int i = 0; i < 100; ++i) game->runParticles();
  ASSERT_LT(tint(*heart)[3], 1);
  const int32_t index = heart->quadPosition;
  heart->remove();
  varnel_test::fixRandom(0.05);
  auto puff = quorant::makeRef<varnel::Particle_Smoke>(10, -5, game.get(), world.get());
  ASSERT_EQ(puff->quadPosition, index);
  game->runParticles();
  EXPECT_EQ(tint(*puff), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_FALSE(pool().hasCustomAttribValues("color", index));
}

TEST_F(Smoke, ScreenSmokeMovesInPixelsWithoutTheShiftAndNeverPauses) {
  // The id, the turn and the size (no shift), then the horizontal speed.
  varnel_test::scriptRandom({0.5, 0.3, 0.5, 0.75});
  auto puff = quorant::makeRef<varnel::Particle_SS_Smoke2>(100, 50, *app, std::nullopt, 2.0);
  EXPECT_EQ(puff->x, 100);
  EXPECT_EQ(puff->scale, 0.75);
  EXPECT_EQ(puff->xSpeed, 4);
  varnel_test::fixRandom(0.05);
  game->set_pawsed(true);
  platform->frame();
  const double pull = Game::migrateAcc(0.2, 0.93);
  EXPECT_DOUBLE_EQ(puff->x, 102);
  EXPECT_DOUBLE_EQ(puff->y, 50 + (2 - pull) * 0.5);
  // Five pixels at scale 1, four times over: 15 pixels at 0.75.
  EXPECT_NEAR(drawnWidth(*puff), 15, 1e-9);
  EXPECT_TRUE(draws(*puff, "particle_smoke", "1"));
}

}  // namespace
