// The skeleton: the body by the stride, its bow from the block atlas held at a fixed slant
// (a body texel higher on three walk frames), the flame (quads: body, bow, flame).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Skeleton : public Entity_Mob {
 public:
  Entity_Mob_Skeleton();
  // The registry entry "entities.Entity_Mob_Skeleton".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The body column for an animation frame (0 outside the table).
  static int32_t column(int32_t frame);
  // How far the bow rises (blocks) in that column at a vertical scale.
  static double bowLift(int32_t column, double scaleY);
};

}  // namespace varnel
