// Achievements: the first unlock of one in a world marks it, shows the HUD's panel (hud/Hud.hpp)
// and hands the medal names of every unlocked one to the medal record. Nothing is earned in
// creative or spectator mode.
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_achievements_detail {

bool unlocked(const Dyn& entry) { return entry.isNumber() && entry.asFloat() == 1; }

}  // namespace game_achievements_detail

void Game::unlockAchieve(int32_t id) {
  // A game without a world (a screen tried on its own) has no achievements to record.
  if (!world) return;
  World& w = *world;
  if (w.gamemode == 1 || w.gamemode == 3) return;
  if (id < 0 || id >= NUM_ACHIEVEMENTS) return;
  if (!game_achievements_detail::unlocked(w.achieve.get(id))) {
    w.achieve.set(id, Dyn(1));
    hud.showAchievement(achievements[static_cast<size_t>(id)]);
  }
  // A world whose cheats are undecided is not one with cheats off.
  if (w.cheats == false && shell) {
    for (int32_t i = 0; i < static_cast<int32_t>(w.achieve.size()) && i < NUM_ACHIEVEMENTS; ++i) {
      if (game_achievements_detail::unlocked(w.achieve.get(i))) {
        shell->unlockNewgroundsMedal(newgroundsAchievementNames[static_cast<size_t>(i)]);
      }
    }
  }
}

}  // namespace varnel
