// Mobs in love pairing up, and babies growing up. For now neither happens.
#include "entities/Entity_Mob.hpp"

namespace varnel {

void Entity_Mob::mobBreedAndGrow(Game& /*game*/, std::string_view /*mobId*/) {}

}  // namespace varnel
