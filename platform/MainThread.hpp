// Hands the results of background work to the main thread.
//
// A worker posts a completion from its own thread; a polling timer on the main-thread timer
// queue (`Timers`) runs the posted completions between frames. The timer is armed only while
// some work that was announced with `expect` has not delivered yet, so an idle program has no
// polling at all.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class MainThread {
 public:
  static constexpr int64_t POLL_MILLIS = 10;

  // Main thread: one more completion will be posted; keeps the polling timer armed until it ran.
  static void expect();
  // Any thread: queues the completion of one announced piece of work.
  static void post(std::function<void()> completion);
  // Main thread: runs the completions posted so far, in posting order. An error thrown by one
  // travels out; the ones after it stay queued for the next poll.
  static void runPosted();
  // Announced completions that have not run yet.
  static int32_t outstanding();

  // Drops every queued completion and the count (tests).
  static void reset();
};

}  // namespace platform
