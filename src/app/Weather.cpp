// Weather: the overworld's clear sky, rain and thunderstorms, re-rolled at the weather step; the
// sky flashes, distant thunder and lightning strikes of storms (and of the Nether, always) at the
// regeneration step.
#include <cmath>
#include <cstdio>

#include "app/Game.hpp"
#include "entities/Entity_Lightning.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

namespace game_weather_detail {

constexpr int32_t ACHIEVE_DRAGON_WEATHER = 36;
constexpr int32_t CLEAR = 0;
constexpr int32_t THUNDER = 2;
constexpr int32_t FLASH_ABOVE_ROW = 30;  // below this the player sees no sky

int32_t roll(int32_t n) { return static_cast<int32_t>(quorant::Random::uniform() * n); }

}  // namespace game_weather_detail

void Game::changeWeather() {
  using namespace game_weather_detail;
  World& w = *world;
  if (worldGen.defeatedEnder && roll(10) == 0) unlockAchieve(ACHIEVE_DRAGON_WEATHER);
  if (isScavenger) return;
  // The first weather step of a day always rolls; later ones of the same day one time in 30.
  if (w.rainDay == w.day && roll(30) != 1) return;
  w.rainDay = w.day;
  w.raining = roll(10) == 1 ? roll(2) + 1 : CLEAR;
}

void Game::runStorm() {
  using namespace game_weather_detail;
  World& w = *world;
  if (doThunder) {
    doThunder = false;
    auto n = static_cast<int32_t>(quorant::Random::uniform() * 10 + 1);
    double dx = (roll(2) * 200 - 100) / 30.0;
    access.requestSound(quorant::cat("distantThunder", n), dx, 0, 1, 0);
  }
  bool storm = (w.raining == THUNDER && w.sceneNum == 1) || w.sceneNum == 2;
  if (!storm || roll(4) != 1) return;
  if ((movement.blockY > FLASH_ABOVE_ROW || w.sceneNum == 2) && lighting) lighting->bgLightPlay();
  if (roll(10) == 1 && w.sceneNum == 1) {
    newLightning()->play();
  } else {
    doThunder = true;  // the rumble of this flash comes a regeneration step later
  }
}

quorant::Ref<Entity_Lightning> Game::newLightning() {
  double r = quorant::Random::uniform();
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.15g", r);
  std::string id = quorant::cat("lightning", digits);
  auto strike = quorant::makeRef<Entity_Lightning>("lightning", quorant::Dyn::map(), id, quorant::Dyn::array(), this,
                                                   world.get());
  world->entities.set(id, quorant::Dyn::instance(strike));
  return strike;
}

}  // namespace varnel
