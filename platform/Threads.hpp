// Scheduling hints for the threads the program starts.
#pragma once

namespace platform {

class Threads {
 public:
  // Marks the calling thread as background work (Linux: SCHED_BATCH). It keeps its share of the
  // cores, but waking it never takes the core from the thread that woke it: a hand-over to it
  // returns at once instead of after the woken thread's first slice. Nothing happens where the
  // system has no such class.
  static void runAsBackground();
};

}  // namespace platform
