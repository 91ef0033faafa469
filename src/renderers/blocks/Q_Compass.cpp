#include "renderers/blocks/Q_Compass.hpp"

#include <cmath>
#include <numbers>

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Compass, "renderers.blocks.Q_Compass");

Q_Compass::Q_Compass() : Q_Dial(classInfo(), -std::numbers::pi / 4, 1) {}

double Q_Compass::reading(const World& world) const {
  return std::atan2(-(world.spawnPoint.y - world.worldY), world.spawnPoint.x - world.worldX);
}

}  // namespace varnel
