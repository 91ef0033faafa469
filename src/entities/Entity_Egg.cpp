#include "entities/Entity_Egg.hpp"

#include <utility>

#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Egg, "entities.Entity_Egg");
QUORANT_REGISTER_CLASS(Entity_Egg_Fire, "entities.Entity_Egg_Fire");
QUORANT_REGISTER_CLASS(Entity_Enderpearl, "entities.Entity_Enderpearl");

Entity_Egg::Entity_Egg() : Entity_Base(classInfo()) {}
Entity_Egg::Entity_Egg(const quorant::ClassInfo* cls) : Entity_Base(cls) {}
void Entity_Egg::launch(const quorant::Ref<Entity_Egg>& entity, std::string kind, const std::string& id,
                        GameShared* game, World* world, double x, double y, double xSpeed, double ySpeed) {
  entity->construct(std::move(kind), quorant::Dyn(), id, quorant::Dyn(), game, world);
  if (world) world->entities.set(id, quorant::Dyn::instance(entity));
  entity->set_x(x);
  entity->set_y(y);
  entity->xSpeed = xSpeed;
  entity->ySpeed = ySpeed;
}

Entity_Egg_Fire::Entity_Egg_Fire() : Entity_Egg(classInfo()) {}
Entity_Enderpearl::Entity_Enderpearl() : Entity_Egg(classInfo()) {}

}  // namespace varnel
