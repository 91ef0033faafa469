/*
 * Keeps a process-wide, priority-ordered list of exit listeners and runs it once. One mutex guards
 * the shared state, but it is released around each listener call, so a listener may itself add,
 * remove or mark a failure. The run works from a snapshot of ids and looks each one up again just
 * before its turn. After a run, only reset makes another possible.
 */
#include "quorant/ExitListeners.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {
struct Entry {
  int64_t id;
  int priority;
  ExitListeners::Listener fn;
};
struct State {
  std::mutex lock;
  std::vector<Entry> entries;  // kept sorted: priority descending, then id
  int64_t nextId = 1;
  bool ran = false;
  bool failed = false;  // a listener of the run said it failed
};
State& state() {
  // Created on first use, so a static initialiser elsewhere can register a listener before main
  // starts.
  static State s;
  return s;
}
}  // namespace

int64_t ExitListeners::add(Listener listener, int priority) {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  int64_t id = s.nextId++;
  // Stops at the first entry of strictly lower priority, which places equals after those already
  // there. With priorities 5, 0, 0, a new 3 goes between 5 and 0, and a new 0 goes last.
  auto at = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.priority < priority; });
  s.entries.insert(at, Entry{id, priority, std::move(listener)});
  return id;
}

bool ExitListeners::remove(int64_t id) {
  State& s = state();
  // Must be declared before the guard: locals are destroyed in reverse order, so the mutex is
  // released first.
  Listener dropped;  // destroyed outside the lock: it may hold the last reference to its owner
  std::lock_guard<std::mutex> g(s.lock);
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.id == id; });
  if (it == s.entries.end()) return false;
  dropped = std::move(it->fn);
  s.entries.erase(it);
  return true;
}

bool ExitListeners::contains(int64_t id) {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return std::any_of(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.id == id; });
}

size_t ExitListeners::count() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.entries.size();
}

bool ExitListeners::runOnce(int exitCode) {
  State& s = state();
  std::vector<int64_t> ids;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (s.ran) return true;
    // Set before any listener runs, so a listener that calls runOnce gets true at once instead of
    // starting a second pass.
    s.ran = true;
    s.failed = false;
    // A listener added during the run is not in this snapshot and is not called by it.
    for (const Entry& e : s.entries) ids.push_back(e.id);
  }
  bool ok = true;
  for (int64_t id : ids) {
    Listener fn;
    {
      // A listener removed by an earlier one does not run.
      std::lock_guard<std::mutex> g(s.lock);
      auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.id == id; });
      if (it == s.entries.end()) continue;
      // A copy, so the listener can remove itself while it runs without destroying the function
      // being executed.
      fn = it->fn;
    }
    try {
      fn(exitCode);
    } catch (const std::exception& e) {
      trace(std::string("Error in an exit listener: ") + e.what());
      ok = false;
    } catch (...) {
      trace("Error in an exit listener");
      ok = false;
    }
  }
  std::lock_guard<std::mutex> g(s.lock);
  // Two sources of failure meet here: ok covers listeners that raised, s.failed those that called
  // markFailed.
  return ok && !s.failed;
}

void ExitListeners::markFailed() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  s.failed = true;
}

bool ExitListeners::hasRun() {
  State& s = state();
  std::lock_guard<std::mutex> g(s.lock);
  return s.ran;
}

void ExitListeners::reset() {
  State& s = state();
  // Declared outside the locked block, so the listeners are destroyed after the mutex is released
  // and their destructors may call back into this class. nextId is not reset, so an id from before
  // cannot match a later listener.
  std::vector<Entry> dropped;
  {
    std::lock_guard<std::mutex> g(s.lock);
    dropped.swap(s.entries);
    s.ran = false;
    s.failed = false;
  }
}
VARNEL_RESET_STATICS(ExitListeners::reset);

}  // namespace quorant
