// A mob's own wishes: when to set off, turn, stop and jump, when to pursue its follow point, and
// the stop before a drop. They press and release the mob's keys.
//
// For now the keys stay as they are: a mob walks only by keys set from outside (a hook, a
// command's data, a hit's hop) and by the wall reactions of its movement.
#include "entities/Entity_Mob.hpp"

namespace varnel {

void Entity_Mob::mobDecide(Game& /*game*/, std::string_view /*mobId*/) {}

void Entity_Mob::mobCheckLedge(Game& /*game*/, std::string_view /*mobId*/) {}

}  // namespace varnel
