// The millisecond clock the engine reads. Tests replace it to step time deterministically.
#pragma once

#include <cstdint>
#include <functional>

namespace quorant {

class Clock {
 public:
  // Milliseconds since the program started (the kit's timer).
  static int64_t millis();
  // The kit's timer itself, whatever source replaces it.
  static int64_t realMillis();
  // Microseconds on the system's monotonic clock, never replaced: for slicing work within a
  // frame, where milliseconds are too coarse.
  static int64_t monotonicMicros();
  // Replaces the clock (null restores the real one).
  static void setSource(std::function<int64_t()> source);
};

}  // namespace quorant
