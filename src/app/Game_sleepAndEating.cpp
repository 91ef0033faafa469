// The use click on a bed: the night's sleep in the overworld (the sleep itself runs in the
// player's drawing, PlayerModel_sleep.cpp), an explosion elsewhere.
#include <string>

#include "app/Game.hpp"
#include "ui/Console.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_sleep_detail {

// The time of day from which one may sleep.
constexpr int32_t NIGHT_FROM = 50;
constexpr double BED_BLAST = 5;

}  // namespace game_sleep_detail

// The use click on a bed at a cell: the sleep at night in the overworld, elsewhere an
// explosion.
void Game::useBed(int32_t x, int32_t y) {
  using namespace game_sleep_detail;
  World& w = *world;
  if (w.sceneNum != 1) {
    // This call may remove the bed whose use brought us here: nothing of it is touched after.
    explode(x, y, BED_BLAST, true);
    return;
  }
  if (w.tim < NIGHT_FROM) {
    Console::newLine("You can only sleep at night!");
    mouse.isShiftClickAndContinue = true;
    return;
  }
  const std::string& id = w.getFG(x, y);
  // The spawn point is always the bed's left cell.
  if (id == "bed1") {
    w.sleepingAnimation = 1;
    w.spawnPoint = quorant::Point(x, -y);
  } else if (id == "bed2") {
    w.sleepingAnimation = 1;
    w.spawnPoint = quorant::Point(x - 1, -y);
  }
}

}  // namespace varnel
