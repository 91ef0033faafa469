// How long a test waits for something that must happen before it calls it a hang. It is never a
// measure of speed: on a machine loaded by other builds a prompt step can take seconds, so the
// guard is long and only what never happens fails. How fast things are is for bench/ to measure.
#pragma once

#include <chrono>
#include <thread>

namespace varnel_test {

inline constexpr std::chrono::seconds HANG_GUARD{60};
inline constexpr int HANG_GUARD_MILLIS = 60'000;

// Runs `step`, pausing between rounds, until `done` holds; false when HANG_GUARD passed first.
template <class Done, class Step>
bool eventually(Done done, Step step, std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
  const auto until = std::chrono::steady_clock::now() + HANG_GUARD;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    step();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace varnel_test
