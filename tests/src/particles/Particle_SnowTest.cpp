// Snowflakes: falling, fading in, ending, and what their landing does.
#include "particles/Particle_Snow.hpp"

#include <gtest/gtest.h>

#include "src/particles/ParticleFixture.hpp"
#include "world/World.hpp"

namespace {

using varnel::Particle_Snow;

class SnowFlakes : public varnel_test::ParticleFixture {
 protected:
  // A flake at (column + 0.5, y) of the slowest fall (0.05 blocks a frame): its id, spin,
  // picture and speed drawn in that order.
  quorant::Ref<Particle_Snow> flakeAt(int32_t column, double y) {
    varnel_test::scriptRandom({0.25, 0.5, 0.5, 0.0});
    return quorant::makeRef<Particle_Snow>(column + 0.5, y, game.get(), world.get());
  }
  // Steps the flake until it is gone, with these draws for its landing; the frames it took.
  int fall(Particle_Snow& flake, std::vector<double> landingDraws) {
    varnel_test::scriptRandom(landingDraws);
    int frames = 0;
    while (alive(flake) && frames < 1000) {
      game->runParticles();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SnowFlakes, AFlakeDrawsItsLookAtBirthAndFadesInWhileItSpinsDown) {
  auto flake = flakeAt(3, -15);
  EXPECT_EQ(flake->id, "particle536870911");
  EXPECT_EQ(flake->bX, 3);
  EXPECT_EQ(flake->rot, 10);
  EXPECT_EQ(flake->frame, 5);
  EXPECT_EQ(flake->speed, 3);
  EXPECT_EQ(flake->life, 500);  // ten seconds at 50 frames a second
  varnel_test::scriptRandom({});
  game->runParticles();
  EXPECT_DOUBLE_EQ(flake->alpha, 0.05);
  EXPECT_DOUBLE_EQ(flake->rotation, 1);
  EXPECT_DOUBLE_EQ(flake->y, -15 + 0.05);
  EXPECT_EQ(flake->x, 3.5);
  EXPECT_EQ(flake->life, 499);
  EXPECT_DOUBLE_EQ(tint(*flake)[3], 0.05);
  // Paused: frozen, drawn, and its life is not counted.
  game->set_pawsed(true);
  game->runParticles();
  EXPECT_EQ(flake->life, 499);
  EXPECT_DOUBLE_EQ(flake->y, -15 + 0.05);
  EXPECT_FALSE(pool().isFree(flake->quadPosition));
}

TEST_F(SnowFlakes, AFlakeLivesTenSecondsAtMost) {
  // Over a column with nothing in it, it falls for good: 500 steps, and gone at the next.
  auto flake = flakeAt(45, -30);
  EXPECT_EQ(fall(*flake, {}), 501);
  EXPECT_TRUE(pool().isFree(0));
}

TEST_F(SnowFlakes, LandingMakesSnowIceAndObsidian) {
  world->setFG(5, 9, "wr");
  world->setFG(7, 9, "la");
  world->setFG(9, 9, "ad");
  world->setFG(11, 10, "r");
  world->setFG(13, 10, "r");
  struct Case {
    const char* what;
    int32_t column;
    double y;  // the start: just above the ground is a young flake, below half its fade-in
    // One coin for each rule whose condition holds: the snow block's, the ice's, the
    // obsidian's (and the hiss's pitch and three puffs of smoke), the snow layer's.
    std::vector<double> draws;
    int32_t row;
    const char* becomes;
  } cases[] = {
      {"a snow layer on stone, 1 in 20", 3, -10.6, {0.06}, 10, "snow"},
      {"no snow layer without the coin", 3, -10.6, {0.5}, 10, "air"},
      {"water freezes", 5, -10.6, {0.06, 0.5}, 9, "ice"},
      {"lava turns to obsidian", 7, -10.6, then({0.06, 0.5}, smokeDraws(3), {0.5}), 9, "ob"},
      {"acid turns to obsidian", 9, -10.6, then({0.06, 0.5}, smokeDraws(3), {0.5}), 9, "ob"},
      {"an old flake fills a one-wide gap", 12, -11.2, {0.06}, 10, "snowblock"},
      {"a young flake only lays snow there", 12, -10.6, {0.06}, 10, "snow"},
  };
  for (const Case& c : cases) {
    auto flake = flakeAt(c.column, c.y);
    fall(*flake, c.draws);
    EXPECT_EQ(world->getFG(c.column, c.row), c.becomes) << c.what;
    if (c.row == 10) world->setFG(c.column, 10, "air");
    // The smoke of a hiss moves on its own draws: gone before the next flake.
    game->particles.clear();
  }
}

}  // namespace
