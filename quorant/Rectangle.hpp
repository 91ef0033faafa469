// The engine's axis-aligned rectangle: top-left corner x, y (y grows downwards on screen) and a
// width and height that are never negative.
//
// Every way of setting an extent moves a negative one into the corner: (10, 10, -4, -6) is stored
// as (6, 4, 4, 6). Hit tests include the left and top edges and exclude the right and bottom ones.
#pragma once

#include <array>
#include <optional>

#include "quorant/Point.hpp"

namespace quorant {

class Rectangle {
 public:
  double x = 0;
  double y = 0;

  Rectangle(double x = 0, double y = 0, double width = 0, double height = 0) { set(x, y, width, height); }

  Rectangle& set(double nx = 0, double ny = 0, double width = 0, double height = 0);
  Rectangle clone() const { return Rectangle(x, y, width_, height_); }

  double get_width() const { return width_; }
  double get_height() const { return height_; }
  // A negative value moves the corner by it and stores its absolute value. Returns `v` itself.
  double set_width(double v);
  double set_height(double v);

  double get_left() const { return x; }
  double get_right() const { return x + width_; }
  double get_top() const { return y; }
  double get_bottom() const { return y + height_; }
  double get_centerX() const { return x + width_ * 0.5; }
  double get_centerY() const { return y + height_ * 0.5; }

  // One shared point per rectangle and property, refreshed from the rectangle at each call: a
  // kept point changes at the next call, and changing it does not move the rectangle.
  Point& get_position() const;
  Point& get_size() const;

  // x <= px < x + width and y <= py < y + height; never true for a not-a-number coordinate.
  bool contains(double px, double py) const { return x <= px && px < x + width_ && y <= py && py < y + height_; }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  // Overlap with positive area: rectangles that only touch do not intersect.
  bool intersects(const Rectangle& o) const;
  // The overlap; disjoint rectangles give a zero width or height placed at the overlap's corner.
  Rectangle intersection(const Rectangle& o) const;
  Rectangle& translate(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
  }
  std::array<double, 4> toArray() const { return {x, y, width_, height_}; }

 private:
  double width_ = 0;
  double height_ = 0;
  mutable std::optional<Point> position_;
  mutable std::optional<Point> size_;
};

}  // namespace quorant
