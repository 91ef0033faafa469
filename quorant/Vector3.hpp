// The engine's 3-D vector: a plain value with double-precision coordinates.
#pragma once

namespace quorant {

class Vector3 {
 public:
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr Vector3(double x = 0, double y = 0, double z = 0) : x(x), y(y), z(z) {}

  Vector3& set(double nx = 0, double ny = 0, double nz = 0) {
    x = nx;
    y = ny;
    z = nz;
    return *this;
  }
  double length() const;
  // Divides by the length without a guard: a zero vector becomes not-a-number in every component.
  Vector3& normalize();
  Vector3& subtract(const Vector3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  Vector3 clone() const { return *this; }

  // a x b. Every input is read before the target is written, so the target may be a or b.
  static Vector3 cross(const Vector3& a, const Vector3& b);
  static Vector3& cross(const Vector3& a, const Vector3& b, Vector3& target);
};

}  // namespace quorant
