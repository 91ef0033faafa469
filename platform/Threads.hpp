// Scheduling classes for the threads the program starts.
#pragma once

#include <thread>

namespace platform {

class Threads {
 public:
  // Puts `thread` in the background class (Linux: SCHED_BATCH) or back in the normal one. A
  // background thread keeps its share of the cores, but waking it never takes the core from the
  // running thread: a hand-over to it returns at once instead of after the woken thread's first
  // slice. It also waits for a core each time it wakes (after a file operation, say), so a thread
  // that someone waits for belongs in the normal class. Nothing happens where the system has no
  // such class, or refuses.
  static void setBackground(std::thread& thread, bool background);
};

}  // namespace platform
