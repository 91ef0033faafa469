#include <gtest/gtest.h>

#include "platform/FramePacer.hpp"
#include "platform/Time.hpp"

using platform::FramePacer;

namespace {

TEST(FramePacer, FramesFallOnAFixedGridAtTheRate) {
  FramePacer p;
  p.set_frameRate(50);
  p.start(1000);
  EXPECT_TRUE(p.due(1000));
  p.frameStarted(1000);
  EXPECT_EQ(p.waitMicros(1000), 20000);
  // A wait that ends late does not push the grid: the next frame is still due at 41000.
  EXPECT_TRUE(p.due(21300));
  p.frameStarted(21300);
  EXPECT_EQ(p.waitMicros(21300), 19700);
  EXPECT_FALSE(p.due(40999));
}

TEST(FramePacer, AfterAStallTheNextFrameIsDueAtOnceWithoutABurst) {
  FramePacer p;
  p.set_frameRate(50);
  p.start(0);
  p.frameStarted(0);
  // A frame that took 100 ms: one frame at once, then the grid again from there.
  p.frameStarted(100000);
  EXPECT_TRUE(p.due(100000));
  p.frameStarted(100000);
  EXPECT_EQ(p.waitMicros(100000), 20000);
}

TEST(FramePacer, ARateChangeMovesTheScheduledFrame) {
  FramePacer p;
  p.set_frameRate(60);
  p.start(0);
  p.frameStarted(0);
  EXPECT_EQ(p.waitMicros(0), 16667);
  p.set_frameRate(50);
  EXPECT_EQ(p.waitMicros(0), 20000);
  // No rate at all: back to back.
  p.set_frameRate(0);
  p.frameStarted(5);
  EXPECT_TRUE(p.due(5));
}

// The frames' wait sleeps to a point on the clock: never short of it, and at once for one passed.
TEST(FramePacer, TheWaitEndsAtItsDeadlineAndNotBefore) {
  const int64_t deadline = platform::monotonicMicros() + 3000;
  platform::sleepUntilMicros(deadline);
  EXPECT_GE(platform::monotonicMicros(), deadline);
  const int64_t before = platform::monotonicMicros();
  platform::sleepUntilMicros(before - 1000000);
  platform::sleepUntilMicros(0);
  // No upper bound on a shared machine; a passed deadline must not sleep the second it names.
  EXPECT_LT(platform::monotonicMicros() - before, 500000);
}

// The wait that stays awake for its last stretch ends no sooner, whether the stretch is all of it,
// part of it or none, and returns at once for a deadline passed.
TEST(FramePacer, TheAwakeWaitEndsAtItsDeadlineAndNotBefore) {
  for (const int64_t awake : {int64_t{0}, int64_t{1000}, int64_t{5000}, int64_t{-1}}) {
    const int64_t deadline = platform::monotonicMicros() + 3000;
    platform::waitUntilMicros(deadline, awake);
    EXPECT_GE(platform::monotonicMicros(), deadline) << awake;
  }
  const int64_t before = platform::monotonicMicros();
  platform::waitUntilMicros(before - 1000000, 2000);
  platform::waitUntilMicros(0, 2000);
  EXPECT_LT(platform::monotonicMicros() - before, 500000);
}

}  // namespace
