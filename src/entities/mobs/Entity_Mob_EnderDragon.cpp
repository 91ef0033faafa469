#include "entities/mobs/Entity_Mob_EnderDragon.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Mob_EnderDragon, "entities.Entity_Mob_EnderDragon");

Entity_Mob_EnderDragon::Entity_Mob_EnderDragon() : Entity_Mob_StandIn(classInfo()) {}

quorant::Point Entity_Mob_EnderDragon::get_bodyCenter() const { return quorant::Point(get_x(), get_y()); }
quorant::Point Entity_Mob_EnderDragon::get_headCenter() const { return quorant::Point(get_x(), get_y()); }

}  // namespace varnel
