// A thrown ender pearl ("enderpearl" and a number in `World::entities`): the player is taken to
// where it lands; a teleporter pearl (one renamed "teleporter") is marked. For now only what the
// throw gives it (see Entity_Egg).
#pragma once

#include "entities/Entity_Egg.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Enderpearl : public Entity_Egg {
 public:
  Entity_Enderpearl();
  // The registry entry "entities.Entity_Enderpearl".
  static const quorant::ClassInfo* classInfo();

  bool teleporter = false;
};

}  // namespace varnel
