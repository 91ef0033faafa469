#include "entities/Entity_Lightning.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Lightning, "entities.Entity_Lightning");

Entity_Lightning::Entity_Lightning() : Entity_Base(classInfo()) {}

void Entity_Lightning::play() {
  played = true;
  // Nothing of the strike runs yet, so it is over as soon as it starts.
  remove();
}

}  // namespace varnel
