// A thrown fire egg ("fireegg" and a number in `World::entities`): an egg that sets fire where
// it lands. For now only what the throw gives it (see Entity_Egg).
#pragma once

#include "entities/Entity_Egg.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Egg_Fire : public Entity_Egg {
 public:
  Entity_Egg_Fire();
  // The registry entry "entities.Entity_Egg_Fire".
  static const quorant::ClassInfo* classInfo();
};

}  // namespace varnel
