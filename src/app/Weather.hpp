// The weather of the open world as the screen plays it: the weather step's roll, the storms'
// flashes, distant thunder and strikes, and the rain's sound and particles near the player.
//
// Owned by the world screen (`Game::weather`); the world keeps what is saved (raining, rainDay).
#pragma once

#include <cstdint>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Entity_Lightning;
class GameShared;

// The fields of the weather, reachable by name through the world screen.
#define VARNEL_WEATHER_FIELDS(X)                                       \
  /* Offsets of rain near the player in pixels, oldest first. */       \
  X(std::vector<quorant::Point>, closeRains, quorant::Point(0, 0))     \
  /* The rain loop's volume and pan, eased towards the rain heard. */  \
  X(double, rainVol, 0.0)                                              \
  X(double, rainPan, 0.0)                                              \
  X(bool, playingRainSound, false)                                     \
  /* A flash waits for its rumble until the next regeneration step. */ \
  X(bool, doThunder, false)

class Weather {
 public:
  explicit Weather(GameShared& game) : game_(game) {}

  VARNEL_WEATHER_FIELDS(QUORANT_DECLARE_FIELD)

  // The weather step: the achievement chance, then the day's roll of clear sky, rain or storm.
  void changeWeather();
  // The regeneration step's distant thunder, sky flashes and strikes of storms (and of the
  // Nether, always).
  void runStorm();
  // A new lightning strike, stored in the world's entities (the caller starts it).
  quorant::Ref<Entity_Lightning> newLightning();
  // The rain sound and the rain and snow particles of a logic step.
  void rain();

 private:
  GameShared& game_;
};

}  // namespace varnel
