/*
 * Answers from a replaceable source when one is set and from the platform's timer otherwise;
 * realMillis and monotonicMicros bypass the source.
 */
#include "quorant/Clock.hpp"

#include "platform/Time.hpp"
#include "quorant/StaticReset.hpp"

namespace quorant {

namespace {
std::function<int64_t()>& clockSource() {
  static std::function<int64_t()> s;
  return s;
}
}  // namespace

int64_t Clock::millis() { return clockSource() ? clockSource()() : realMillis(); }

int64_t Clock::monotonicMicros() { return platform::monotonicMicros(); }

int64_t Clock::realMillis() { return platform::millisSinceStart(); }

void Clock::setSource(std::function<int64_t()> s) { clockSource() = std::move(s); }
// The reset drops a source that a test left behind.
VARNEL_RESET_STATICS([] { Clock::setSource(nullptr); });

}  // namespace quorant
