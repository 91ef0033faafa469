#include "entities/Entity_Egg.hpp"

#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Egg, "entities.Entity_Egg");
QUORANT_REGISTER_CLASS(Entity_Egg_Fire, "entities.Entity_Egg_Fire");
QUORANT_REGISTER_CLASS(Entity_Enderpearl, "entities.Entity_Enderpearl");

Entity_Egg::Entity_Egg() : Entity_Base(classInfo()) {}
Entity_Egg::Entity_Egg(const quorant::ClassInfo* cls) : Entity_Base(cls) {}
Entity_Egg_Fire::Entity_Egg_Fire() : Entity_Egg(classInfo()) {}
Entity_Enderpearl::Entity_Enderpearl() : Entity_Egg(classInfo()) {}

}  // namespace varnel
