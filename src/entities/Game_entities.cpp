// The world's entities: the pass over every entity record, the mob entities, experience orbs.
//
// For now the pass moves nothing: it only ends as every pass does (the balloons gathered during
// it are let go). A mob's entity is a handle on its record, and experience is dropped as a
// record of one orb. The entity subsystems build the rest.
#include <cmath>

#include "app/Game.hpp"
#include "app/UniqueKey.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

void Game::runWorldLogic() {
  renamedBalloons = Dyn::map();
  ranWorldLogicOnce = true;
}

// The live entities come with the entity core: only the record goes for now.
void Game::removeEntity(std::string_view id, const Dyn& records) {
  // A splash potion bursts where it is when it goes.
  if (records.same(world->splashPotions)) {
    Dyn potion = records.get(id);
    if (potion.isKeyed()) {
      Dyn particles = potion.get("showParticles");
      splashAPotion(potion.get("x").asFloat(), potion.get("y").asFloat(), potion.get("effects"),
                    !particles.isBool() || particles.asBool());
    }
  }
  world->burningEntities.remove(id);
  records.remove(id);
  world->entities.remove(id);
}

quorant::Ref<Entity_Mob> Game::getMob(std::string_view id) {
  if (!world->mobs.has(id)) return nullptr;
  return quorant::makeRef<Entity_Mob>(*this, std::string(id));
}

void Game::dropXP(double x, double y, int32_t amount, int32_t spread, bool, bool) {
  if (amount + spread <= 0) return;
  // Splitting into orb sizes and a random spread come with the orbs themselves: for now a fixed
  // amount is one orb, whether or not it was asked for as one.
  if (spread != 0) return;
  // The orb record is positional, [id, x, y, xSpeed, ySpeed, amount, timeout], as saves keep it
  // (loading keeps only records of that form); the throw speeds come with the orbs too.
  std::string id = uniqueID(world->xpOrbs, "xpOrb");
  world->xpOrbs.set(id, Dyn::array({Dyn(id), Dyn(x), Dyn(y), Dyn(0.0), Dyn(0.0), Dyn(amount), Dyn(50 * 300)}));
}

std::string Game::uniqueID(const Dyn& container, std::string_view prefix) {
  return uniqueKey(prefix, [&](const std::string& id) { return !container.get(id).isNull(); });
}

}  // namespace varnel
