#include "platform/MainThread.hpp"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/StaticReset.hpp"
#include "platform/Timers.hpp"

namespace platform {

namespace {

struct MainThreadState {
  std::mutex lock;
  std::deque<std::function<void()>> posted;
  // Main thread only.
  int32_t outstanding = 0;
  int32_t timer = 0;
};

// Workers may still post while the program's statics are torn down: never destroyed.
MainThreadState& mainThreadState() {
  static MainThreadState* s = new MainThreadState();
  return *s;
}

void arm();

void poll() {
  MainThreadState& s = mainThreadState();
  s.timer = 0;
  struct Rearm {
    ~Rearm() {
      if (mainThreadState().outstanding > 0) arm();
    }
  } rearm;
  MainThread::runPosted();
}

void arm() {
  MainThreadState& s = mainThreadState();
  if (s.timer == 0) s.timer = Timers::schedule(MainThread::POLL_MILLIS, poll);
}

}  // namespace

void MainThread::expect() {
  MainThreadState& s = mainThreadState();
  ++s.outstanding;
  arm();
}

void MainThread::post(std::function<void()> completion) {
  MainThreadState& s = mainThreadState();
  std::lock_guard<std::mutex> g(s.lock);
  s.posted.push_back(std::move(completion));
}

void MainThread::runPosted() {
  MainThreadState& s = mainThreadState();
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

int32_t MainThread::outstanding() { return mainThreadState().outstanding; }

void MainThread::reset() {
  MainThreadState& s = mainThreadState();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.posted.clear();
  }
  if (s.timer != 0) Timers::cancel(s.timer);
  s.timer = 0;
  s.outstanding = 0;
}
VARNEL_RESET_STATICS(MainThread::reset);

}  // namespace platform
