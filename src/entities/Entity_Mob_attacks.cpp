// A mob's attack on its target once its cooldown is over: contact blows, arrows, snowballs,
// fireballs and charges. For now no mob attacks; the creeper's fuse is part of the tick.
#include "entities/Entity_Mob.hpp"

namespace varnel {

void Entity_Mob::mobAttack(Game& /*game*/, std::string_view /*mobId*/) {}

}  // namespace varnel
