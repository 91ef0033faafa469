// The small values that input callbacks and windows pass around.
#pragma once

#include <cstdint>

namespace platform {

// Pointer shapes a window can show.
enum class MouseCursor { DEFAULT, POINTER, TEXT };

// What a wheel delta counts in. The system's wheels report lines.
enum class MouseWheelMode : int32_t { UNKNOWN, LINES, PIXELS, PAGES };

// One finger on a touch surface. Positions and movements are fractions of the window's width
// and height (0 at the left or top edge, 1 at the right or bottom edge).
struct Touch {
  int32_t id = 0;
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;
};

}  // namespace platform
