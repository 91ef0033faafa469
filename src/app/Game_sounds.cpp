// Positional sounds: a request by name plays the next of the name's five copies, its volume
// falling with the distance from the player and the depth of the player under liquid, its pan
// following the horizontal offset. Offsets are in blocks, source minus player.
#include <algorithm>
#include <cmath>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockTraits.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

namespace game_sounds_detail {

constexpr int32_t COPIES = 5;
// Quieter than this plays nothing and leaves the copies where they are.
constexpr double INAUDIBLE = 0.002;
// The offset at which the pan reaches a side.
constexpr double FULL_PAN = 6.666666666666667;

}  // namespace game_sounds_detail

double Game::getVolumeToPlayer(double dx, double dy) const {
  double d = std::sqrt(dx * dx + dy * dy);
  double v = 100 - (d / 0.03333333333333333) * 0.25;
  if (v >= 100) v = 100;
  v -= static_cast<int32_t>(10 * deepness);
  if (!(v > 0)) v = 0;
  return GlobalSave::soundVol / 100.0 * v / 100;
}

double Game::getPanToPlayer(double dx) { return std::clamp(dx / game_sounds_detail::FULL_PAN, -1.0, 1.0); }

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view, double, double)> GameProbes::soundProbe;
#endif

// Plays a copy of the named sound at the offset (source minus player, in blocks); the copy
// that plays, or null when muted, inaudible or not loaded.
std::shared_ptr<quorant::Sound> Game::requestSound(std::string_view name, double dx, double dy, double volume,
                                                   double pitchSpread, double speed) {
  using namespace game_sounds_detail;
#if VARNEL_TEST_HOOKS
  if (soundProbe) soundProbe(name, dx, dy);
#endif
  if (shell && shell->MUTED) return nullptr;
  double gain = getVolumeToPlayer(dx, dy) * volume;
  if (gain < INAUDIBLE) return nullptr;
  std::string key(name);
  auto [entry, first] = soundCarousel.try_emplace(key, 0);
  if (!first) entry->second = (entry->second + 1) % COPIES;
  int32_t copy = entry->second;
  double rate = speed * std::pow(2.0, (2 * quorant::Random::uniform() - 1) * pitchSpread / 10);
  std::string copyName = quorant::cat(name, "_", copy);
  // The cache answers an unknown name with its blank sound, which never plays.
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound(copyName);
  if (!sound || sound == quorant::AssetManager::blankSound()) {
    quorant::trace(quorant::cat("Warning: Could not find sound '", copyName, "'"));
    return nullptr;
  }
  sound->play(gain, getPanToPlayer(dx), 0, 0, 1, true, rate);
  return sound;
}

// The material sound of the block at a cell, at the offset (dx, dy) from the player.
void Game::blockSound(int32_t x, int32_t y, double dx, double dy) {
  std::string id = access.getFG(x, y);
  if (id == "air" || id == "wr") return;
  std::string name;
  if (id == "slimeb") {
    name = quorant::cat("slimeland", static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)) + 1);
  } else if (BlockTraits::isSet(id, BlockProp::IS_STONE)) {
    name = "stone";
  } else if (BlockTraits::isSet(id, BlockProp::IS_GRASS)) {
    name = quorant::cat("crunch", static_cast<int32_t>(std::floor(quorant::Random::uniform() * 3)) + 1);
  } else if (BlockTraits::isSet(id, BlockProp::IS_WOOD)) {
    name = "wood";
  } else if (BlockTraits::isSet(id, BlockProp::IS_MUSH)) {
    name = "smush";
  } else {
    return;
  }
  access.requestSound(name, dx, dy, 1, 1);
}

}  // namespace varnel
