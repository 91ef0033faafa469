// The parts of sleeping, eating and drinking that run inside the player's drawing.
//
// For now: no sleep sequence runs (beds do not put the player to sleep yet), eating and drinking
// make no sound or crumbs, and the player is always fully visible (invisibility and sneaking do
// not lower it yet). The beds and item use subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::runSleepSequence() {}

void Game::runEatingEffects() {}

void Game::updateVisibility() {
  characterSkinVisible = true;
  visibility = 1;
}

}  // namespace varnel
