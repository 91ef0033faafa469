/*
 * Reads the system's clocks and suspends the calling thread. waitUntilMicros joins
 * sleepUntilMicros with a spin on monotonicMicros, so those two must stay on the same clock,
 * CLOCK_MONOTONIC.
 */
#include "platform/Time.hpp"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

int64_t millisSinceStart() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
}

double epochMillis() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

void sleepMicros(int64_t micros) {
  if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

int64_t monotonicMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void sleepUntilMicros(int64_t deadline) {
  if (deadline <= 0) return;
  timespec t{};
  t.tv_sec = static_cast<time_t>(deadline / 1000000);
  t.tv_nsec = static_cast<long>(deadline % 1000000) * 1000;
  // A signal can end the sleep early; as the deadline is absolute, the same `t` serves again
  // without lengthening the wait.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

void waitUntilMicros(int64_t deadline, int64_t awakeMicros) {
  if (deadline <= 0) return;
  if (awakeMicros < 0) awakeMicros = 0;
  // With a deadline of 10000 and awakeMicros of 2000, it sleeps until 8000 and spins for the last
  // 2000.
  if (deadline - awakeMicros > monotonicMicros()) sleepUntilMicros(deadline - awakeMicros);
  while (monotonicMicros() < deadline) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

}  // namespace platform
