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
// Microseconds on the monotonic clock that sleepUntilMicros reads.
int64_t monotonicMicros();
// Sleeps the calling thread until monotonicMicros() reaches `deadline` (at once when it has). The
// deadline is absolute: a thread held up between reading the clock and going to sleep does not
// sleep the longer for it.
void sleepUntilMicros(int64_t deadline);
// Waits until monotonicMicros() reaches `deadline`: sleeps until `awakeMicros` before it, then
// spins on the clock for the rest. A sleeping thread is woken by a timer interrupt, which a busy
// host (a virtual machine's above all) can deliver milliseconds late; a thread that is awake reads
// the clock itself and starts on time.
void waitUntilMicros(int64_t deadline, int64_t awakeMicros);

}  // namespace platform
