#include "platform/Timers.hpp"

#include <map>
#include <utility>

#include "platform/Time.hpp"

namespace platform {

namespace {

struct State {
  // Keyed by (due time, id): ids grow, so timers due together keep their scheduling order.
  std::map<std::pair<int64_t, int32_t>, std::function<void()>> queue;
  int32_t nextId = 1;
  std::function<int64_t()> clock;
};

State& state() {
  static State s;
  return s;
}

int64_t now() { return state().clock ? state().clock() : millisSinceStart(); }

}  // namespace

int32_t Timers::schedule(int64_t delayMillis, std::function<void()> callback) {
  State& s = state();
  int32_t id = s.nextId++;
  s.queue.emplace(std::make_pair(now() + (delayMillis > 0 ? delayMillis : 0), id), std::move(callback));
  return id;
}

void Timers::cancel(int32_t id) {
  auto& q = state().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->first.second == id) {
      q.erase(it);
      return;
    }
  }
}

void Timers::runDue() {
  State& s = state();
  int64_t t = now();
  // Timers scheduled from here on get ids at or above this one and wait for the next call.
  int32_t limit = s.nextId;
  for (;;) {
    auto it = s.queue.begin();
    while (it != s.queue.end() && it->first.first <= t && it->first.second >= limit) ++it;
    if (it == s.queue.end() || it->first.first > t) return;
    std::function<void()> callback = std::move(it->second);
    s.queue.erase(it);
    if (callback) callback();
  }
}

std::optional<int64_t> Timers::untilNext() {
  auto& q = state().queue;
  if (q.empty()) return std::nullopt;
  int64_t wait = q.begin()->first.first - now();
  return wait > 0 ? wait : 0;
}

int32_t Timers::pending() { return static_cast<int32_t>(state().queue.size()); }

void Timers::setClock(std::function<int64_t()> clock) { state().clock = std::move(clock); }

void Timers::reset() {
  State& s = state();
  s.queue.clear();
  s.clock = nullptr;
}

}  // namespace platform
