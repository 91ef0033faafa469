// The nethereye: an eye turned along its flight, never mirrored, and an upright flame
// (quads: body, flame). Its drawing writes the view's rotation from the record's speeds.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Nethereye : public Entity_Mob {
 public:
  Entity_Mob_Nethereye();
  // The registry entry "entities.Entity_Mob_Nethereye".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The heading (degrees) of a velocity: the vertical speed truncated to a whole number first.
  static double heading(double speedX, double speedY);
};

}  // namespace varnel
