#include "entities/Entity_Egg.hpp"

#include <utility>

namespace varnel {

Entity_Egg::Entity_Egg(std::string entityType, quorant::Dyn record, std::string entityId, quorant::Dyn owner,
                       Game* screen, World* w)
    : type(std::move(entityType)),
      data(std::move(record)),
      id(std::move(entityId)),
      container(std::move(owner)),
      game(screen),
      world(w) {}

}  // namespace varnel
