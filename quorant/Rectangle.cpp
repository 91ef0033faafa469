/*
 * Keeps the stored extents non-negative by passing each new width or height through `setExtent`,
 * and computes overlaps from the edges.
 */
#include "quorant/Rectangle.hpp"

#include <algorithm>

namespace quorant {

Rectangle& Rectangle::set(double nx, double ny, double width, double height) {
  x = nx;
  y = ny;
  // The corner must be in place first, because a negative extent shifts it.
  set_width(width);
  set_height(height);
  return *this;
}

namespace {

// A negative extent moves the corner by it and is stored as its absolute value.
void setExtent(double v, double& corner, double& extent) {
  if (v < 0) {
    corner += v;
    extent = -v;
  } else {
    extent = v;
  }
}

}  // namespace

double Rectangle::set_width(double v) {
  setExtent(v, x, width_);
  return v;
}

double Rectangle::set_height(double v) {
  setExtent(v, y, height_);
  return v;
}

Point& Rectangle::get_position() const {
  if (position_) return position_->set(x, y);
  return position_.emplace(x, y);
}

Point& Rectangle::get_size() const {
  if (size_) return size_->set(width_, height_);
  return size_.emplace(width_, height_);
}

bool Rectangle::intersects(const Rectangle& o) const {
  return !(x >= o.x + o.width_ || o.x >= x + width_ || o.y >= y + height_ || y >= o.y + o.height_);
}

Rectangle Rectangle::intersection(const Rectangle& o) const {
  double left = std::max(x, o.x);
  double right = std::min(x + width_, o.x + o.width_);
  double top = std::max(y, o.y);
  double bottom = std::min(y + height_, o.y + o.height_);
  // Spans 0 to 10 and 20 to 30 give left 20 and right 10. Unclamped, the constructor would turn
  // the width of -10 into a false overlap from 10 to 20.
  return Rectangle(left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0));
}

}  // namespace quorant
