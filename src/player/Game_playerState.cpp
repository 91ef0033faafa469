// The player's small queries: riding and the game mode.
#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

// A vehicle placed this frame has its record but no view yet (the entity pass makes views after
// the player's step), so the record maps of what can be ridden are asked as well as the views.
// A dangling id (the record was removed) reads as not riding.
bool Game::isRiding() const {
  const World& w = *world;
  if (w.riding.empty()) return false;
  return w.entities.has(w.riding) || w.rafts.has(w.riding) || w.carts.has(w.riding) || w.mobs.has(w.riding);
}

// Spectators fly; survival and adventure players do not; creative keeps what it had.
void Game::setGamemode(int32_t gamemode) {
  world->gamemode = gamemode;
  if (gamemode == 3) world->fly = true;
  else if (gamemode != 1) world->fly = false;
}

}  // namespace varnel
