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
  // Calls every listener once; later calls do nothing. A listener that raises does not stop the
  // others: they all run, then the first error is raised again.
  static void runOnce(int exitCode);
  static bool hasRun();
  // Forgets every listener and the run (tests).
  static void reset();
};

}  // namespace quorant
