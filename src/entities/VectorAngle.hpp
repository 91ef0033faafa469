// The angle between two directions, for what a mob sees (an enderman stared at) and the screen's
// angleBetweenVectors.
#pragma once

#include <algorithm>
#include <cmath>

#include "quorant/Point.hpp"

namespace varnel {

// The angle between two vectors in radians, 0 to pi; normalises both in place. Two vectors of one
// direction can make a product a hair above 1 in doubles, whose arc cosine is no number: they make
// the angle 0. A zero vector has no direction and stays no number.
inline double angleBetween(quorant::Point& a, quorant::Point& b) {
  a.normalize();
  b.normalize();
  return std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
}

}  // namespace varnel
