// The player's aim: the angle from the eyes to the pointer. The world screen's getRotAngle stores
// it in its rotAngle.
#pragma once

#include "quorant/Point.hpp"

namespace varnel {

class World;

namespace aim {

// The aim from the player's eyes (one block above worldY) to the pointer (world units), in the
// y-down world frame, in radians.
double rotAngleTo(const World& world, const quorant::Point& pointer);

}  // namespace aim
}  // namespace varnel
