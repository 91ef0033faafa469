/*
 * Passes the game's one-shot timers on to the platform's timers, dropping a cancel of id 0
 * beforehand.
 */
#include "quorant/Timer.hpp"

#include <utility>

#include "platform/Timers.hpp"

namespace quorant {

int32_t Timer::once(int64_t delayMillis, std::function<void()> callback) {
  return platform::Timers::schedule(delayMillis, std::move(callback));
}

void Timer::cancel(int32_t id) {
  if (id != 0) platform::Timers::cancel(id);
}

}  // namespace quorant
