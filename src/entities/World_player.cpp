// The player's mob view of a world: the world holds it without knowing its class, which is the
// entities' own.
#include <string>

#include "entities/mobs/Entity_Mob_Player.hpp"
#include "world/World.hpp"

namespace varnel {

void World::makePlayer() {
  auto made = quorant::makeRef<Entity_Mob_Player>();
  player = made.get();
  playerObject = made;
  made->construct(std::string(Entity_Mob_Player::PLAYER_ID), nullptr, this);
}

}  // namespace varnel
