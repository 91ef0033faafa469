/*
 * Gives the inherited dial the bearing of the spawn point.
 */
#include "renderers/blocks/Q_Compass.hpp"

#include <cmath>
#include <numbers>

#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Compass, "renderers.blocks.Q_Compass");

Q_Compass::Q_Compass() : Q_Dial(classInfo(), -std::numbers::pi / 4, 1) {}

double Q_Compass::reading(const WorldAccess& world) const {
  const quorant::Point spawn = world.get_spawnPoint();
  // Spawn 3 to the right and 3 less in y gives atan2(3, 3) = pi/4, which the constructor's -pi/4
  // cancels.
  return std::atan2(-(spawn.y - world.get_worldY()), spawn.x - world.get_worldX());
}

}  // namespace varnel
