// The application's exit event: listeners called once with the exit code when the program quits.
//
// The application shell calls runOnce when its loop returns; storages register their exit save
// here. Listeners of higher priority run first, equal priorities in the order they were added.
#pragma once

#include <cstdint>
#include <functional>

namespace quorant {

class ExitListeners {
 public:
  using Listener = std::function<void(int exitCode)>;

  // Returns an id for remove and contains (never 0).
  static int64_t add(Listener listener, int priority = 0);
  static bool remove(int64_t id);
  static bool contains(int64_t id);
  static size_t count();
  // Calls every listener once; later calls do nothing and return true. A listener fails by
  // raising (an error line is written for it) or, when it has written its own line, by calling
  // `markFailed`; either way the others still run. True when none failed. Nothing is raised:
  // the program is on its way out.
  static bool runOnce(int exitCode);
  // For the listener that runs now: it failed, and has said why.
  static void markFailed();
  static bool hasRun();
  // Forgets every listener and the run (tests).
  static void reset();
};

}  // namespace quorant
