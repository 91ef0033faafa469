// One-shot timers that fire on the main thread: the event loop runs the due ones between
// frames. (The system's own timer callbacks run on a thread of their own, which the engine's
// state must never see.) Everything here is for the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class Timers {
 public:
  // Runs `callback` once, `delayMillis` from now (at the loop's next pass when 0 or less).
  // Returns an id for `cancel`; ids are never 0 and never reused.
  static int32_t schedule(int64_t delayMillis, std::function<void()> callback);
  // Does nothing for a timer that fired, was cancelled or never existed.
  static void cancel(int32_t id);

  // Runs the timers due by now, earliest first (in scheduling order when due together). A timer
  // scheduled by a callback waits at least for the next call; one cancelled by an earlier
  // callback does not run. An error thrown by a callback travels out; the timers not yet run stay.
  static void runDue();
  // Milliseconds from now until the earliest timer is due (0 when overdue); none when empty.
  static std::optional<int64_t> untilNext();
  static int32_t pending();

  // The millisecond clock the timers read (null: milliseconds since the program started).
  static void setClock(std::function<int64_t()> clock);
  // Drops every timer and restores the clock.
  static void reset();
};

}  // namespace platform
