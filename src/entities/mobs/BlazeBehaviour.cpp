// The blaze smokes, and catches fire and goes out at random: about two thirds of the time it
// burns, unharmed (its kind does not burn on fire).
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

namespace blaze_detail {

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  // One puff a block above its cut height, with no spread.
  if (oncePer(5)) game.addParticles("smoke", 1, 0, {mob.x(), 0}, {quorant::Mathz::truncateToInt(mob.y()) - 1.0, 0});
  if (oncePer(200)) w.burningEntities.remove(id);
  if (oncePer(100)) w.burningEntities.set(id, quorant::Dyn(true));
}

}  // namespace blaze_detail

void blaze(MobDefinition& def, World& world) { def.specialFunction = onScreen(world, blaze_detail::specialFunction); }

}  // namespace varnel::mob_behaviours
