// Completions posted by workers run on the main thread, from the timer queue, and only while
// work is announced does the queue hold a polling timer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/MainThread.hpp"
#include "platform/Timers.hpp"

namespace {

class MainThreadTest : public testing::Test {
 protected:
  // The timer queue reads the fixture's own counter as its clock, so a test decides when a poll
  // falls due and does not depend on the speed of the machine.
  void SetUp() override {
    platform::Timers::setClock([this] { return now; });
  }
  // The queues are static and outlive a test, so an announcement or timer left behind would spoil
  // the counts that the next one checks.
  void TearDown() override {
    platform::MainThread::reset();
    platform::Timers::reset();
  }
  void step(int64_t millis) {
    now += millis;
    platform::Timers::runDue();
  }
  int64_t now = 0;
};

TEST_F(MainThreadTest, WorkerCompletionsRunOnTheMainThreadInOrder) {
  EXPECT_EQ(platform::Timers::pending(), 0);
  std::vector<int> ran;
  std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  platform::MainThread::expect();
  platform::MainThread::expect();
  // Two announcements share one timer.
  EXPECT_EQ(platform::Timers::pending(), 1);
  std::thread worker([&] {
    for (int i = 1; i <= 2; ++i)
      platform::MainThread::post([&, i] {
        ran.push_back(i);
        ranOn.push_back(std::this_thread::get_id());
      });
  });
  // Joining first means both posts are in and the worker is gone, so the vectors can be read here
  // without a lock.
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs on the worker
  // One millisecond short of the interval must run nothing; the step of 1 after it lands exactly
  // on the due time.
  step(platform::MainThread::POLL_MILLIS - 1);
  EXPECT_TRUE(ran.empty());
  step(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>{mainId, mainId}));
  EXPECT_EQ(platform::MainThread::outstanding(), 0);
  EXPECT_EQ(platform::Timers::pending(), 0);
}

TEST_F(MainThreadTest, PollingGoesOnUntilEveryAnnouncedCompletionRan) {
  platform::MainThread::expect();
  for (int i = 0; i < 5; ++i) step(platform::MainThread::POLL_MILLIS);
  EXPECT_EQ(platform::Timers::pending(), 1);
  bool ran = false;
  platform::MainThread::post([&] { ran = true; });
  step(platform::MainThread::POLL_MILLIS);
  EXPECT_TRUE(ran);
  EXPECT_EQ(platform::Timers::pending(), 0);
}

TEST_F(MainThreadTest, WorkAnnouncedAndFinishedWithinOnePassLeavesNoTimer) {
  std::vector<int> ran;
  platform::MainThread::expect();
  platform::MainThread::post([&] {
    ran.push_back(1);
    // Say, a reply handler that starts the next request, whose reply is already in.
    platform::MainThread::expect();
    platform::MainThread::post([&] { ran.push_back(2); });
  });
  // A single pass has to run both completions: the second is announced and posted while the first
  // is still running.
  step(platform::MainThread::POLL_MILLIS);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(platform::MainThread::outstanding(), 0);
  EXPECT_EQ(platform::Timers::pending(), 0);
}

TEST_F(MainThreadTest, AFailingCompletionLeavesTheRestForTheNextPoll) {
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) platform::MainThread::expect();
  platform::MainThread::post([&] { ran.push_back(1); });
  platform::MainThread::post([] { throw std::runtime_error("boom"); });
  platform::MainThread::post([&] { ran.push_back(3); });
  now += platform::MainThread::POLL_MILLIS;
  EXPECT_THROW(platform::Timers::runDue(), std::runtime_error);
  EXPECT_EQ(ran, std::vector<int>{1});
  // The poll survives the exception and reaches the third completion. No timer is pending
  // afterwards, so the completion that threw was counted as finished too; otherwise one of the
  // three announcements would keep the polling alive.
  step(platform::MainThread::POLL_MILLIS);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(platform::Timers::pending(), 0);
}

}  // namespace
