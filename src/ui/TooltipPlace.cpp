#include "ui/TooltipPlace.hpp"

#include <algorithm>

namespace varnel::tooltip_place {

namespace {

// The start on one axis that keeps [start, start + length] in [0, room]; 0 when it cannot fit.
double movedIn(double start, double length, double room) { return std::max(0.0, std::min(start, room - length)); }

}  // namespace

quorant::Point inside(const quorant::Point& at, const quorant::Point& size, const quorant::Point& area,
                      std::optional<double> pointerY) {
  double y = at.y;
  if (pointerY) {
    // Above the pointer and cut at the top: below it instead. Below and cut at the bottom: above.
    if (y < 0 && y + size.y <= *pointerY && *pointerY + size.y <= area.y)
      y = *pointerY;
    else if (y + size.y > area.y && y >= *pointerY && *pointerY - size.y >= 0)
      y = *pointerY - size.y;
  }
  return quorant::Point(movedIn(at.x, size.x, area.x), movedIn(y, size.y, area.y));
}

}  // namespace varnel::tooltip_place
