#include "entities/Entity_Projectile.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Projectile, "entities.Entity_Projectile");

Entity_Projectile::Entity_Projectile() : Entity_Base(classInfo()) {}

void Entity_Projectile::run() {
  // Nothing of the flight runs yet, so the shot is over as soon as it is seen.
  remove();
}

}  // namespace varnel
