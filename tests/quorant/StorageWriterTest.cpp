#include <gtest/gtest.h>
#include <sched.h>

#include <future>

#include "quorant/StorageWriter.hpp"

using quorant::StorageWriter;

namespace {

int policyOfBackgroundJob() {
  int policy = -1;
  StorageWriter::submitInBackground([&policy] { policy = sched_getscheduler(0); }).get();
  return policy;
}

}  // namespace

// A save handed over during play must not take the core of the thread that handed it over, and
// a save someone waits for must not queue for a core each time a file operation wakes it.
TEST(StorageWriter, TheSaveThreadIsBackgroundWorkOnlyWhileNobodyWaitsForIt) {
  EXPECT_EQ(policyOfBackgroundJob(), SCHED_BATCH);

  int waitedPolicy = -1;
  StorageWriter::submit([&waitedPolicy] { waitedPolicy = sched_getscheduler(0); }).get();
  EXPECT_EQ(waitedPolicy, SCHED_OTHER);

  // A background save with a waited one queued behind it: the caller already waits for it.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  int aheadPolicy = -1;
  std::future<void> ahead = StorageWriter::submitInBackground([&aheadPolicy, released] {
    released.wait();
    aheadPolicy = sched_getscheduler(0);
  });
  std::future<void> waited = StorageWriter::submit([] {});
  release.set_value();
  waited.get();
  ahead.get();
  EXPECT_EQ(aheadPolicy, SCHED_OTHER);

  // Once nobody waits, the thread is background work again.
  EXPECT_EQ(policyOfBackgroundJob(), SCHED_BATCH);
  StorageWriter::flush();
  EXPECT_EQ(policyOfBackgroundJob(), SCHED_BATCH);
}
