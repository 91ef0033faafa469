// The player's aim: the angle from the eyes to the pointer.
#include "player/Aim.hpp"

#include <cmath>

#include "world/World.hpp"

namespace varnel {

double aim::rotAngleTo(const World& world, const quorant::Point& pointer) {
  return std::atan2(pointer.y - (world.worldY - 1), pointer.x - world.worldX);
}

}  // namespace varnel
