// The frame rate that frame-scaled periods of the world use (mining countdowns, timers): the
// application's, or 50 without one; a test may set its own, which reset forgets. The world
// screen's get_fps and set_fps are this.
#pragma once

#include <cstdint>

namespace varnel {

class FrameRate {
 public:
  static double get();
  static double set(double fps);
  static void reset();

  // The frame rate taken whole, at least 1 (a rate that is not a number counts as 1).
  static int64_t whole(double fps);
  // The frames of a period of n twenty-fifths of a second: int(fps x n / 25) with the rate taken
  // whole, and at least one frame, so that a counter taken modulo it is always defined.
  static int64_t periodFrames(double fps, double twentyFifths);
  static int64_t periodFrames(double twentyFifths) { return periodFrames(get(), twentyFifths); }
  // The chance per frame of once per such a period on average: 1 / (fps x n / 25), at most 1.
  static double oncePer(double fps, double twentyFifths);
  static double oncePer(double twentyFifths) { return oncePer(get(), twentyFifths); }

  // Motion constants (speeds, dampings, accelerations per frame) are tuned for 30 frames per
  // second; these turn one into its value per frame of the world. The world screen's
  // migrateSpeed, migrateDampening and migrateAcc are these.
  static double migrateSpeed(double speed);
  static double migrateDampening(double dampening);
  static double migrateAcc(double acceleration, double dampening);
};

}  // namespace varnel
