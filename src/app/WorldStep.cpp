// The periodic world step: what makes world time pass between clicks. Six timers, all derived
// from the world tick and the frame rate (never from the wall clock), so a change of frame rate
// moves the frames they fire on but keeps their periods in seconds.
#include "app/WorldStep.hpp"

#include <cmath>

#include "app/Main.hpp"
#include "app/Weather.hpp"
#include "blocks/FurnaceRules.hpp"
#include "contract/GameShared.hpp"
#include "crafting/BrewingRules.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace game_interval_detail {

// Periods and phases in 25ths of a second.
struct WorldTimer {
  int32_t period;
  int32_t phase;
};
constexpr WorldTimer GROWTH_TIMER{300, 0};
constexpr WorldTimer AUTOSAVE_TIMER{156, 45};
constexpr WorldTimer MOB_COUNT_TIMER{82, 78};
constexpr WorldTimer REGENERATION_TIMER{63, 33};
constexpr WorldTimer UPKEEP_TIMER{27, 1};
constexpr WorldTimer WEATHER_TIMER{600, 597};

constexpr int32_t DAY_STEPS = 100;
constexpr int32_t ACHIEVE_EFFECT_POTION = 43;

// The five world songs and how long each plays, in seconds.
constexpr double SONG_SECONDS[] = {86.401, 51.699, 54.869, 49.714, 59.072};

}  // namespace game_interval_detail

int32_t WorldStep::nextSongCountdown() {
  return static_cast<int32_t>((quorant::Random::uniform() * 60 * 2 + 240) * FrameRate::get());
}

bool WorldStep::intervalFires(int32_t tick, double fps, int32_t period, int32_t phase) {
  const int64_t frames = FrameRate::periodFrames(fps, period);
  return tick % frames == FrameRate::whole(fps) * phase / 25;
}

void WorldStep::runMusic() {
  using namespace game_interval_detail;
  if (game_.world->sceneNum != 1 || game_.isScavenger) return;
  musicCountdown -= 1;
  if (musicCountdown > 0) return;
  musicCountdown = nextSongCountdown();
  auto n = static_cast<int32_t>(quorant::Random::uniform() * 5 + 1);
  std::shared_ptr<quorant::Sound> song = quorant::AssetManager::getSound(quorant::cat("song", n, "_0"));
  // An unloaded song is the cache's blank sound, which has no buffer and plays nothing.
  if (song) song->play(1, 0, 0, SONG_SECONDS[n - 1]);
}

void WorldStep::runBrewingStands() {
  using namespace game_interval_detail;
  if (brewing_rules::runBrewingStands(*game_.world, game_.tables.potionData))
    game_.unlockAchieve(ACHIEVE_EFFECT_POTION);
}

void WorldStep::onCertainInterval() {
  using namespace game_interval_detail;
  if (game_.worldGen.generatingWorld != 0 || game_.worldGen.making) return;
  World& w = *game_.world;
  game_.getRotAngle();
  runMusic();
  double fps = FrameRate::get();
  auto fires = [&](WorldTimer timer) { return intervalFires(w.tick, fps, timer.period, timer.phase); };

  if (fires(GROWTH_TIMER)) {
    growCrops();
    starve();
    quorant::Dyn cycle = game_.getGameRule("dodaylightcycle");
    if (cycle.isBool() && cycle.asBool()) {
      w.tim += 1;
      if (w.tim >= DAY_STEPS) {
        w.day += 1;
        w.tim = 0;
      }
    }
  }
  if (fires(AUTOSAVE_TIMER)) {
    // The save works on its own snapshot: the world goes on changing at once.
    w.threadedSave();
    drainHunger();
    growSaplings();
  }
  if (fires(MOB_COUNT_TIMER)) Entity_Mob::recalculateMobCount(game_);
  if (fires(REGENERATION_TIMER)) {
    regenerate();
    game_.weather.runStorm();
    spawnMobsNaturally();
  }
  if (fires(UPKEEP_TIMER)) {
    if (game_.shell) mainOf(game_.shell)->discordUseWorld(game_);
    upkeepPlayer();
    furnace_rules::runFurnaces(w, game_.access);
    runBrewingStands();
  }
  if (fires(WEATHER_TIMER)) game_.weather.changeWeather();
}

}  // namespace varnel
