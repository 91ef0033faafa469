/*
 * Computes the vector's length and cross products; the two-argument cross() leaves the work to the
 * one with a target.
 */
#include "quorant/Vector3.hpp"

#include <cmath>

namespace quorant {

double Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }

Vector3& Vector3::normalize() {
  double len = length();
  x /= len;
  y /= len;
  z /= len;
  return *this;
}

Vector3 Vector3::cross(const Vector3& a, const Vector3& b) {
  Vector3 out;
  return cross(a, b, out);
}

Vector3& Vector3::cross(const Vector3& a, const Vector3& b, Vector3& target) {
  // (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
  double cx = a.y * b.z - a.z * b.y;
  double cy = a.z * b.x - a.x * b.z;
  double cz = a.x * b.y - a.y * b.x;
  return target.set(cx, cy, cz);
}

}  // namespace quorant
