// Wall and monotonic time from the operating system.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the program started, from a monotonic clock.
int64_t millisSinceStart();
// Milliseconds since 1970-01-01 00:00 UTC.
double epochMillis();
// Sleeps the calling thread for about this many microseconds.
void sleepMicros(int64_t micros);

}  // namespace platform
