#include "entities/Entity_Lightning.hpp"

#include <utility>

#include "world/World.hpp"

namespace varnel {

Entity_Lightning::Entity_Lightning(std::string entityType, quorant::Dyn record, std::string entityId,
                                   quorant::Dyn extra, Game* screen, World* owner)
    : type(std::move(entityType)),
      container(std::move(record)),
      id(std::move(entityId)),
      data(std::move(extra)),
      game(screen),
      world(owner) {}

void Entity_Lightning::play() {
  played = true;
  // Nothing of the strike runs yet, so it is over as soon as it starts. The entry may hold the
  // last reference to this strike: nothing of it is read after the removal.
  if (!world) return;
  std::string key = id;
  world->entities.remove(key);
}

}  // namespace varnel
