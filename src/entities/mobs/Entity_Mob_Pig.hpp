// The pig: its body by the stride, the saddle it wears from the block atlas, the flame
// (quads: body, saddle, flame). An unsaddled pig keeps its saddle quad, hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Pig : public Entity_Mob {
 public:
  Entity_Mob_Pig();
  // The registry entry "entities.Entity_Mob_Pig".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The body column for an animation frame (0 outside the table).
  static int32_t column(int32_t frame);
};

}  // namespace varnel
