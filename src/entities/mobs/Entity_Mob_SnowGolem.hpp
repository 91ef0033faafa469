// The snow golem: one still sprite and the flame (quads: body, flame).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_SnowGolem : public Entity_Mob {
 public:
  Entity_Mob_SnowGolem();
  // The registry entry "entities.Entity_Mob_SnowGolem".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
};

}  // namespace varnel
