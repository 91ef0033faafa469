#include "entities/mobs/Entity_Mob_Scavenger.hpp"

#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Mob_Scavenger, "entities.Entity_Mob_Scavenger");

Entity_Mob_Scavenger::Entity_Mob_Scavenger() : Entity_Mob(classInfo()) {}

Entity_Mob_Scavenger::Entity_Mob_Scavenger(const std::string& memberId, GameShared* game, World* world)
    : Entity_Mob_Scavenger() {
  // A container of its own: the figure is in no world map, so it has no record.
  construct(memberId, game, world, quorant::Dyn::record());
  scavengerMemberObject = ScavengerManager::getMember(memberId);
  entityPoolID = "scavenger";
}

void Entity_Mob_Scavenger::run() {}

}  // namespace varnel
