// Weather: the overworld's clear sky, rain and thunderstorms, re-rolled at the weather step; the
// sky flashes, distant thunder and lightning strikes of storms (and of the Nether, always) at the
// regeneration step; the rain heard and seen near the player at each logic step.
#include "app/Weather.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Main.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Lightning.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace game_weather_detail {

constexpr int32_t ACHIEVE_DRAGON_WEATHER = 36;
constexpr int32_t CLEAR = 0;
constexpr int32_t THUNDER = 2;
constexpr int32_t FLASH_ABOVE_ROW = 30;  // below this the player sees no sky
// Half the game scene's width: the distance at which rain falls silent.
constexpr double RAIN_HEARING = 276;
constexpr size_t CLOSE_RAINS_KEPT = 50;
constexpr double RAIN_LOOP_SECONDS = 6.861;
constexpr int32_t RAIN_LOOPS = 1000000;
// Spacing constant of the rain's columns and of the height it falls from.
constexpr double RAIN_SPREAD = 3.3333333333333335;

int32_t roll(int32_t n) { return static_cast<int32_t>(quorant::Random::uniform() * n); }

}  // namespace game_weather_detail

void Weather::changeWeather() {
  using namespace game_weather_detail;
  World& w = *game_.world;
  if (game_.worldGen.defeatedEnder && roll(10) == 0) game_.unlockAchieve(ACHIEVE_DRAGON_WEATHER);
  if (game_.isScavenger) return;
  // The first weather step of a day always rolls; later ones of the same day one time in 30.
  if (w.rainDay == w.day && roll(30) != 1) return;
  w.rainDay = w.day;
  w.raining = roll(10) == 1 ? roll(2) + 1 : CLEAR;
}

void Weather::runStorm() {
  using namespace game_weather_detail;
  World& w = *game_.world;
  if (doThunder) {
    doThunder = false;
    auto n = static_cast<int32_t>(quorant::Random::uniform() * 10 + 1);
    double dx = (roll(2) * 200 - 100) / 30.0;
    game_.access.requestSound(quorant::cat("distantThunder", n), dx, 0, 1, 0);
  }
  bool storm = (w.raining == THUNDER && w.sceneNum == 1) || w.sceneNum == 2;
  if (!storm || roll(4) != 1) return;
  if ((game_.movement.blockY > FLASH_ABOVE_ROW || w.sceneNum == 2) && game_.lighting) game_.lighting->bgLightPlay();
  if (roll(10) == 1 && w.sceneNum == 1) {
    newLightning()->play();
  } else {
    doThunder = true;  // the rumble of this flash comes a regeneration step later
  }
}

quorant::Ref<Entity_Lightning> Weather::newLightning() {
  double r = quorant::Random::uniform();
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.15g", r);
  std::string id = quorant::cat("lightning", digits);
  auto strike = quorant::makeRef<Entity_Lightning>();
  strike->construct("lightning", quorant::Dyn::map(), id, quorant::Dyn::array(), &game_, game_.world.get());
  game_.world->entities.set(id, quorant::Dyn::instance(strike));
  return strike;
}

void Weather::rain() {
  using namespace game_weather_detail;
  World& w = *game_.world;
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound("rainsound_0");
  if (w.raining > 0 && w.sceneNum == 1) {
    double v = 0;
    double p = 0;
    bool muted = game_.shell && game_.shell->MUTED;
    if (playingRainSound && closeRains.size() >= 3 && !muted) {
      for (const quorant::Point& drop : closeRains) {
        double d = std::clamp(std::sqrt(drop.x * drop.x + drop.y * drop.y) / RAIN_HEARING, 0.0, 1.0);
        v += 1 - d;
        p += (1 - d) * std::clamp(drop.x / RAIN_HEARING, -1.0, 1.0);
      }
    }
    rainVol = (v / 50) * 0.01 + rainVol * 0.99;
    rainPan = (p / 50) * 4 * 0.01 + rainPan * 0.99;
    if (!playingRainSound) {
      playingRainSound = true;
      if (sound) sound->play(GlobalSave::soundVol / 100.0 * rainVol, rainPan, 0, RAIN_LOOP_SECONDS, RAIN_LOOPS);
    } else if (sound) {
      sound->set_volume(rainVol);
      sound->set_pan(rainPan);
    }
    if (!closeRains.empty()) {
      closeRains.erase(closeRains.begin());
      if (closeRains.size() > CLOSE_RAINS_KEPT) {
        closeRains.erase(closeRains.begin(), closeRains.end() - static_cast<std::ptrdiff_t>(CLOSE_RAINS_KEPT));
      }
    }
    if (w.tick % 10 == 0 && !closeRains.empty()) closeRains.erase(closeRains.begin());

    // Three tries; each draws the coin, then the column, then (over snow) the snow's chance.
    for (int i = 0; i < 3; ++i) {
      if (quorant::Random::uniform() < 0.5) continue;
      double x = static_cast<int32_t>(quorant::Random::uniform() * 700) / 30.0 + game_.camera.x - 9.2 - RAIN_SPREAD;
      auto column = static_cast<int32_t>(std::floor(x + 0.5));
      bool desert = column >= 0 && static_cast<size_t>(column) < w.biomeList.size() &&
                    w.biomeList[static_cast<size_t>(column)] == "desert";
      if (desert) continue;
      double y = std::floor(-w.worldHeight - RAIN_SPREAD);
      if (!game_.getSnowRegion(column)) {
        quorant::makeRef<Particle_Rain>(x, y, &game_, &w);
      } else if (static_cast<int32_t>(quorant::Random::uniform() * 5) == 1) {
        quorant::makeRef<Particle_Snow>(x, y, &game_, &w);
      }
    }
  } else if (rainVol > 0) {
    rainVol *= 0.99;
    rainPan *= 0.99;
    if (rainVol <= 0.01) rainVol = 0;
    if (playingRainSound) {
      if (rainVol == 0) {
        playingRainSound = false;
        if (sound) sound->stop();
      } else if (sound) {
        sound->set_volume(rainVol);
        sound->set_pan(rainPan);
      }
    }
  }
}

}  // namespace varnel
