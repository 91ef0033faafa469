// The bat: one sprite that beats its wings while it flies (slowly gliding, fast climbing),
// hangs still, faces the way it flies; and the flame (quads: body, flame). The wing-beat phase
// lives in the transient record, so it advances only while the bat is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Bat : public Entity_Mob {
 public:
  Entity_Mob_Bat();
  // The registry entry "entities.Entity_Mob_Bat".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
};

}  // namespace varnel
