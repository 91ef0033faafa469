// The player's aim: the angle from the eyes to the pointer.
#include <cmath>

#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

// The aim from the player's eyes (one block above worldY) to the pointer, in the y-down world
// frame; stored in rotAngle and returned.
double Game::getRotAngle() {
  rotAngle = std::atan2(mouseWorldPosition.y - (world->worldY - 1), mouseWorldPosition.x - world->worldX);
  return rotAngle;
}

}  // namespace varnel
