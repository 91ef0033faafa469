#include "quorant/Clock.hpp"

#include "platform/Time.hpp"

namespace quorant {

namespace {
std::function<int64_t()>& source() {
  static std::function<int64_t()> s;
  return s;
}
}  // namespace

int64_t Clock::millis() { return source() ? source()() : platform::millisSinceStart(); }

void Clock::setSource(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace quorant
