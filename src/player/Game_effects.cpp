// The player's state: status effects and their icons, damage, the game mode.
//
// For now no effect runs or shows and damage hurts nothing; setting the game mode works. The
// player state subsystem builds the rest.
#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

void Game::manageEffects(std::string_view) {}

void Game::initEffects() {}

void Game::resetEffectIcons() {
  effectIcons = quorant::Dyn::array();
  loadedEffectIcons = quorant::Dyn::map();
}

void Game::renderEffectIcons() {}

// Spectators fly; survival and adventure players do not; creative keeps what it had.
void Game::setGamemode(int32_t gamemode) {
  world->gamemode = gamemode;
  if (gamemode == 3) world->fly = true;
  else if (gamemode != 1) world->fly = false;
}

void Game::ouch(double) {}

}  // namespace varnel
