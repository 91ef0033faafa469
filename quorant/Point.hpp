// The engine's 2-D point: a plain value with double-precision coordinates.
#pragma once

namespace quorant {

class Point {
 public:
  double x = 0;
  double y = 0;

  constexpr Point(double x = 0, double y = 0) : x(x), y(y) {}

  Point& set(double nx = 0, double ny = 0) {
    x = nx;
    y = ny;
    return *this;
  }
  Point& add(const Point& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  Point& multiply(double f) {
    x *= f;
    y *= f;
    return *this;
  }
  // Divides by the length without a guard: a zero point becomes not-a-number in both coordinates.
  Point& normalize();
  double length() const;
  double distanceTo(const Point& p) const;
};

}  // namespace quorant
