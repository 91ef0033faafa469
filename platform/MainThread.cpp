#include "platform/MainThread.hpp"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/Timers.hpp"

namespace platform {

namespace {

struct State {
  std::mutex lock;
  std::deque<std::function<void()>> posted;
  // Main thread only.
  int32_t outstanding = 0;
  int32_t timer = 0;
};

// Workers may still post while the program's statics are torn down: never destroyed.
State& state() {
  static State* s = new State();
  return *s;
}

void arm();

void poll() {
  State& s = state();
  s.timer = 0;
  struct Rearm {
    ~Rearm() {
      if (state().outstanding > 0) arm();
    }
  } rearm;
  MainThread::runPosted();
}

void arm() {
  State& s = state();
  if (s.timer == 0) s.timer = Timers::schedule(MainThread::POLL_MILLIS, poll);
}

}  // namespace

void MainThread::expect() {
  State& s = state();
  ++s.outstanding;
  arm();
}

void MainThread::post(std::function<void()> completion) {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  s.posted.push_back(std::move(completion));
}

void MainThread::runPosted() {
  State& s = state();
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard<std::mutex> g(s.lock);
      if (s.posted.empty()) break;
      next = std::move(s.posted.front());
      s.posted.pop_front();
    }
    if (s.outstanding > 0) --s.outstanding;
    if (next) next();
  }
  // A completion may have announced more work that then finished within this same pass: the
  // timer it armed has nothing left to wait for.
  if (s.outstanding == 0 && s.timer != 0) {
    Timers::cancel(s.timer);
    s.timer = 0;
  }
}

int32_t MainThread::outstanding() { return state().outstanding; }

void MainThread::reset() {
  State& s = state();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.posted.clear();
  }
  if (s.timer != 0) Timers::cancel(s.timer);
  s.timer = 0;
  s.outstanding = 0;
}

}  // namespace platform
