// The weather's particles over a long rain: the crowd stays bounded and goes when the rain does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "app/Game.hpp"
#include "contract/ParticleSpan.hpp"
#include "src/particles/ParticleFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

class WeatherParticles : public varnel_test::ParticleFixture {};

TEST_F(WeatherParticles, AnHourOfRainAndSnowNeitherGrowsTheCrowdNorLeavesAnyBehind) {
  world->raining = 1;
  // No mobs: those that spawn would hunt the player or wander into water, and their blows and
  // splashes make particles of their own.
  world->difficulty = "peaceful";
  world->gameRules.set("passivemobs", Dyn(false));
  world->biomeList.assign(40, "forest");
  for (int32_t x = 25; x < 40; ++x) world->snowRegions.set(x, Dyn(true));
  game->camera.x = 20.5;
  quorant::Random::reset(11);
  // Three tries a frame, each living at most as long as the longest life: a flake's ten seconds.
  const size_t bound = 3 * 10 * 50;
  // The crowd at its largest at any moment: after the weather's spawning, after each spawning
  // inside the pass (a landing drop makes its splash before it goes) and after the pass.
  size_t peak = 0;
  auto count = [&] { peak = std::max(peak, game->particles.size()); };
  varnel::Game::particleProbe = [&](std::string_view, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    count();
  };
  constexpr int32_t HOUR = 50 * 60 * 60;
  for (int32_t frame = 0; frame < HOUR; ++frame) {
    world->tick = frame;
    game->inGame1();
    count();
    game->runParticles();
    count();
  }
  varnel::Game::particleProbe = nullptr;
  EXPECT_GT(peak, 0u);
  EXPECT_LE(peak, bound);
  // Quads are reused, a freed one first: the pool never holds more than the largest crowd, not
  // the thousands of drops an hour makes. The pass's buffer grows by doubling, so up to twice it.
  EXPECT_LE(static_cast<size_t>(pool().size()), peak);
  EXPECT_LE(game->worldParticles.passCapacity(), peak * 2);

  world->raining = 0;
  for (int32_t frame = 0; frame < 600; ++frame) {
    game->inGame1();
    game->runParticles();
  }
  EXPECT_TRUE(game->particles.empty());
}

}  // namespace
