// The player's small state in the world: riding and the game mode.
#include "world/PlayerState.hpp"

#include "world/World.hpp"

namespace varnel {

bool player_state::isRiding(const World& w) {
  if (w.riding.empty()) return false;
  return w.entities.has(w.riding) || w.rafts.has(w.riding) || w.carts.has(w.riding) || w.mobs.has(w.riding);
}

void player_state::setGamemode(World& world, int32_t gamemode) {
  world.gamemode = gamemode;
  if (gamemode == 3) world.fly = true;
  else if (gamemode != 1) world.fly = false;
}

}  // namespace varnel
