// The ender dragon's view. For now only the two points that projectiles and splash potions aim
// at: its body and its head. Its rig, its drawing and its flight come with the dragon itself;
// until then both points are the mob's own position and it draws as a stand-in.
#pragma once

#include "entities/mobs/Entity_Mob_StandIn.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Entity_Mob_EnderDragon : public Entity_Mob_StandIn {
 public:
  Entity_Mob_EnderDragon();
  // The registry entry "entities.Entity_Mob_EnderDragon".
  static const quorant::ClassInfo* classInfo();

  // In world blocks, y downward, computed on every read.
  quorant::Point get_bodyCenter() const;
  quorant::Point get_headCenter() const;
};

}  // namespace varnel
