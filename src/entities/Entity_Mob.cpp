#include "entities/Entity_Mob.hpp"

#include <utility>

#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

Entity_Mob::Entity_Mob(Game& g, std::string i) : game(g), id(std::move(i)) {}

std::string Entity_Mob::spawnMob(Game& game, std::string_view kind, double x, double y, const Dyn& name) {
  std::string id = Game::uniqueID(game.world->mobs, kind);
  game.world->mobs.set(id, Dyn::record({{"type", Dyn(kind)}, {"x", x}, {"y", y}, {"mobName", name}}));
  return id;
}

void Entity_Mob::removeMob(std::string_view mobId) { game.world->mobs.remove(mobId); }

}  // namespace varnel
