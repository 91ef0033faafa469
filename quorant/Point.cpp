/*
 * Plane lengths and distances by Pythagoras: (3, 4) has length 5 and normalizes to (0.6, 0.8).
 */
#include "quorant/Point.hpp"

#include <cmath>

namespace quorant {

Point& Point::normalize() {
  double len = length();
  x /= len;
  y /= len;
  return *this;
}

double Point::length() const { return std::sqrt(x * x + y * y); }

double Point::distanceTo(const Point& p) const {
  double dx = x - p.x;
  double dy = y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace quorant
