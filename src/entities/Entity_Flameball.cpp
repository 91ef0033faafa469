#include "entities/Entity_Flameball.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Flameball, "entities.Entity_Flameball");

Entity_Flameball::Entity_Flameball() : Entity_Base(classInfo()) {}

void Entity_Flameball::run() {
  // Nothing of the flight runs yet, so the flame ball is over as soon as it is seen.
  remove();
}

}  // namespace varnel
