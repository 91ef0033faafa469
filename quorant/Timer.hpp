// One-shot timers for the game: they fire on the main thread, between frames, on the timers'
// millisecond clock (which tests script).
#pragma once

#include <cstdint>
#include <functional>

namespace quorant {

class Timer {
 public:
  // Runs `callback` once, `delayMillis` from now. The id is never 0.
  static int32_t once(int64_t delayMillis, std::function<void()> callback);
  // Nothing for a timer that fired, was cancelled, or the id 0.
  static void cancel(int32_t id);
};

}  // namespace quorant
