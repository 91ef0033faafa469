/*
 * Keeps one-shot callbacks in a single ordered map whose front entry is the next due. Nothing
 * fires by itself: runDue has to be called again and again, and untilNext tells how long the
 * caller may wait in between.
 */
#include "platform/Timers.hpp"

#include <map>
#include <utility>

#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"

namespace platform {

namespace {

struct TimerState {
  // Keyed by (due time, id): ids grow, so timers due together keep their scheduling order.
  std::map<std::pair<int64_t, int32_t>, std::function<void()>> queue;
  int32_t nextId = 1;
  std::function<int64_t()> clock;
};

TimerState& timerState() {
  static TimerState s;
  return s;
}

int64_t timerNow() { return timerState().clock ? timerState().clock() : millisSinceStart(); }

}  // namespace

int32_t Timers::schedule(int64_t delayMillis, std::function<void()> callback) {
  TimerState& s = timerState();
  int32_t id = s.nextId++;
  s.queue.emplace(std::make_pair(timerNow() + (delayMillis > 0 ? delayMillis : 0), id), std::move(callback));
  return id;
}

void Timers::cancel(int32_t id) {
  auto& q = timerState().queue;
  // The map is ordered by due time first, so an id is found only by walking it.
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->first.second == id) {
      q.erase(it);
      return;
    }
  }
}

void Timers::runDue() {
  TimerState& s = timerState();
  // Read once, so a slow callback does not make more timers due within this call.
  int64_t t = timerNow();
  // Timers scheduled from here on get ids at or above this one and wait for the next call.
  int32_t limit = s.nextId;
  for (;;) {
    auto it = s.queue.begin();
    while (it != s.queue.end() && it->first.first <= t && it->first.second >= limit) ++it;
    if (it == s.queue.end() || it->first.first > t) return;
    // Taken out before the call: the callback may itself schedule, cancel or reset, and one that
    // throws is not run again.
    std::function<void()> callback = std::move(it->second);
    s.queue.erase(it);
    if (callback) callback();
  }
}

std::optional<int64_t> Timers::untilNext() {
  auto& q = timerState().queue;
  if (q.empty()) return std::nullopt;
  int64_t wait = q.begin()->first.first - timerNow();
  return wait > 0 ? wait : 0;
}

int32_t Timers::pending() { return static_cast<int32_t>(timerState().queue.size()); }

void Timers::setClock(std::function<int64_t()> clock) { timerState().clock = std::move(clock); }

void Timers::reset() {
  TimerState& s = timerState();
  // nextId keeps counting, so an id from before the reset cannot cancel a later timer.
  s.queue.clear();
  s.clock = nullptr;
}
VARNEL_RESET_STATICS(Timers::reset);

}  // namespace platform
