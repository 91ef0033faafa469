// The frame rate that frame-scaled periods of the world use (mining countdowns, timers): the
// application's, or 50 without one; a test may set its own, which reset forgets. The world
// screen's get_fps and set_fps are this.
#pragma once

namespace varnel {

class FrameRate {
 public:
  static double get();
  static double set(double fps);
  static void reset();
};

}  // namespace varnel
