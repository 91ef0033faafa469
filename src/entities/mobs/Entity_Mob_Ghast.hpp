// The ghast: six tentacles hanging under the body that lean with its horizontal speed and
// sway while it moves, and the body with its calm or attacking face (quads: tentacles 0 to
// 5, body). It draws no flame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Entity_Mob_Ghast : public Entity_Mob {
 public:
  Entity_Mob_Ghast();
  // The registry entry "entities.Entity_Mob_Ghast".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The tentacles' pivots (texels from the position).
  std::vector<quorant::Point> tentaclePositions;

  // A tentacle's swing (degrees) for speeds, facing sign, world tick and frame rate; tentacle
  // from 1.
  static double swing(double speedX, double speedY, double facing, int64_t tick, double fps, int32_t tentacle);
  // Whether a cooldown (absent: none) shows the attacking face.
  static bool attacking(std::optional<double> attackCooldown);
};

}  // namespace varnel
