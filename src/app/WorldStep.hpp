// The periodic world step: once per unpaused frame, the aim, the music and six timers derived
// from the world tick (growth, autosave, mob count, regeneration, upkeep, weather), each running
// its share of the world's upkeep: plant growth, the player's hunger and health, natural mob
// spawning, the furnaces and brewing stands, the storms and the weather.
//
// Owned by the world screen (`Game::worldStep`), which forwards onCertainInterval.
#pragma once

#include <cstdint>

#include "quorant/FieldList.hpp"

namespace varnel {

class GameShared;

// The fields of the world step, reachable by name through the world screen.
#define VARNEL_WORLD_STEP_FIELDS(X)       \
  /* Frames until the next world song. */ \
  X(int32_t, musicCountdown, 0)

class WorldStep {
 public:
  explicit WorldStep(GameShared& game) : game_(game) {}

  VARNEL_WORLD_STEP_FIELDS(QUORANT_DECLARE_FIELD)

  void onCertainInterval();
  // Whether a timer of period and phase in 25ths of a second fires at this tick and frame rate:
  // tick mod int(fps x period / 25) == int(fps x phase / 25), the frame rate taken whole (>= 1).
  static bool intervalFires(int32_t tick, double fps, int32_t period, int32_t phase);
  // Frames from now to the next world song: 240 to 360 seconds.
  static int32_t nextSongCountdown();
  // One frame of the world music: in the overworld outside a Scavenger Hunt, a countdown to the
  // next of the five songs.
  void runMusic();
  // Plant growth (WorldStep_growth.cpp): the crop and stem pass over `wheat` (growth step) and
  // the sapling pass over `toGrow` (autosave step).
  void growCrops();
  void growSaplings();
  // Player upkeep (WorldStep_upkeep.cpp): starvation (growth step), the hunger drain with
  // mid-food healing (autosave step), regeneration (regeneration step), and the void, the
  // creative fall limit and the food cost of moving (upkeep step).
  void starve();
  void drainHunger();
  void regenerate();
  void upkeepPlayer();
  // Natural mob spawning around the player for the open scene (WorldStep_spawning.cpp).
  void spawnMobsNaturally();
  // One brewing step of every stand (world/BrewingRules), and the achievement of a potion with
  // effects brewed.
  void runBrewingStands();

 private:
  GameShared& game_;
};

}  // namespace varnel
