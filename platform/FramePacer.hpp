// When the next frame is due, at a given frame rate. Times are microseconds on one monotonic
// clock; the pacer reads no clock itself, so it can be stepped in tests.
//
// Frames are due on a fixed grid (one period apart), so the rate holds on average even though
// each wait ends a little late. After a stall the next frame is due at once, but missed frames
// are not made up in a burst.
#pragma once

#include <cstdint>

namespace platform {

class FramePacer {
 public:
  // The first frame is due at `now`.
  void start(int64_t now);
  // A rate of 0 or less (or not a number) runs frames back to back.
  void set_frameRate(double fps);
  int64_t get_period() const { return period_; }
  // When the next frame is due.
  int64_t get_next() const { return next_; }

  bool due(int64_t now) const { return now >= next_; }
  // Microseconds until the next frame is due; 0 when it is.
  int64_t waitMicros(int64_t now) const { return due(now) ? 0 : next_ - now; }
  // A frame starts at `now`: schedules the next one.
  void frameStarted(int64_t now);

 private:
  int64_t period_ = 20000;
  int64_t next_ = 0;
};

}  // namespace platform
