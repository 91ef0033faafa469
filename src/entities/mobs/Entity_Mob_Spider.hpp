// The spider: four legs hung from the middle of the body and posed per frame, the body over them,
// the flame (quads: legs 0 to 3, body, flame).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobLegs.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Spider : public Entity_Mob {
 public:
  Entity_Mob_Spider();
  // The registry entry "entities.Entity_Mob_Spider".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The leg table, frames 1 to 8.
  static const MobLegs<8>& legs();
};

}  // namespace varnel
