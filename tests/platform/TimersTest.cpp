/*
 * Drives the process-wide timer queue from a clock that moves only when a test assigns now, so due
 * times are exact and nothing sleeps. Callbacks append names to fired, whose order the tests
 * compare. The queue is static, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Timers.hpp"

using platform::Timers;

namespace {

class TimersTest : public testing::Test {
 protected:
  void SetUp() override {
    Timers::reset();
    Timers::setClock([this] { return now; });
  }
  void TearDown() override { Timers::reset(); }
  int64_t now = 0;
  std::vector<std::string> fired;
  std::function<void()> note(std::string name) {
    return [this, name] { fired.push_back(name); };
  }
};

TEST_F(TimersTest, DueTimersRunEarliestFirstAndInOrderWhenDueTogether) {
  Timers::schedule(300, note("c"));
  Timers::schedule(100, note("a"));
  Timers::schedule(100, note("b"));
  // A negative delay is due at once: untilNext() gives 0, not -5.
  Timers::schedule(-5, note("now"));
  EXPECT_EQ(Timers::untilNext(), 0);
  Timers::runDue();
  EXPECT_EQ(fired, std::vector<std::string>{"now"});
  EXPECT_EQ(Timers::untilNext(), 100);
  now = 250;
  Timers::runDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "a", "b"}));
  now = 300;
  Timers::runDue();
  EXPECT_EQ(fired.back(), "c");
  EXPECT_EQ(Timers::untilNext(), std::nullopt);
}

TEST_F(TimersTest, CancelledTimersNeverRunAndNewOnesWaitForTheNextPass) {
  int32_t doomed = Timers::schedule(10, note("doomed"));
  int32_t later = 0;
  Timers::schedule(5, [&] {
    fired.push_back("first");
    // At time 20 doomed (due at 10) is already due in this same pass, yet cancelling must still
    // stop it.
    Timers::cancel(doomed);
    later = Timers::schedule(0, note("scheduled meanwhile"));
  });
  Timers::cancel(12345);  // unknown: nothing
  now = 20;
  Timers::runDue();
  EXPECT_EQ(fired, std::vector<std::string>{"first"});
  EXPECT_EQ(Timers::pending(), 1);
  Timers::runDue();
  EXPECT_EQ(fired.back(), "scheduled meanwhile");
  Timers::cancel(later);  // already fired: nothing
  EXPECT_EQ(Timers::pending(), 0);
}

TEST_F(TimersTest, AFailingCallbackKeepsTheRestForLater) {
  Timers::schedule(1, [] { throw std::runtime_error("timer"); });
  Timers::schedule(2, note("after"));
  now = 5;
  // The throwing timer leaves the queue too, otherwise the second runDue() would throw again.
  EXPECT_THROW(Timers::runDue(), std::runtime_error);
  EXPECT_TRUE(fired.empty());
  Timers::runDue();
  EXPECT_EQ(fired, std::vector<std::string>{"after"});
}

}  // namespace
