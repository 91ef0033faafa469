// The one storage save thread of the process.
//
// Jobs run one at a time in the order they were submitted, so writes of one file never
// interleave and land in the order they were started. Jobs still queued when the program ends
// finish before it exits.
#pragma once

#include <functional>
#include <future>

namespace quorant {

class StorageWriter {
 public:
  // Queues a job that the caller waits for; the future reports its end or its error. Called on
  // the save thread itself, the job runs at once.
  static std::future<void> submit(std::function<void()> job);
  // Queues a job that nobody waits for while it runs (a save handed over during play): the save
  // thread then runs as background work, and handing the job over never costs the calling thread
  // its core. A caller that waits for it later through the future gets no such help; one that
  // submits a waited job or flushes does.
  static std::future<void> submitInBackground(std::function<void()> job);
  // Waits until every job submitted so far has run.
  static void flush();
  static bool onSaveThread();
};

}  // namespace quorant
