#include <gtest/gtest.h>

#include <algorithm>

#include "platform/StaticReset.hpp"
#include "platform/Timers.hpp"

namespace static_reset_test_detail {

// A static of this test file, registered like any class's: the first test leaves it changed.
int leftBehind = 0;
int resetsRun = 0;
void resetForTests() {
  leftBehind = 0;
  ++resetsRun;
}

}  // namespace static_reset_test_detail

VARNEL_RESET_STATICS(static_reset_test_detail::resetForTests);

namespace {

using static_reset_test_detail::leftBehind;
using static_reset_test_detail::resetsRun;

// The two tests run in this order, in one process: CTest runs a suite's cases together.
TEST(StaticReset, ATestLeavesStaticsChanged) {
  EXPECT_GE(resetsRun, 1) << "the test main runs every reset before a test";
  leftBehind = 42;
  platform::Timers::schedule(60'000, [] {});
  EXPECT_EQ(platform::Timers::pending(), 1);
}

TEST(StaticReset, TheNextTestSeesThemReset) {
  EXPECT_GE(resetsRun, 1);
  EXPECT_EQ(leftBehind, 0);
  EXPECT_EQ(platform::Timers::pending(), 0);
}

TEST(StaticReset, ResetsAreListedByName) {
  const std::vector<std::string> names = platform::StaticReset::names();
  for (const char* name : {"static_reset_test_detail::resetForTests", "Timers::reset", "MainThread::reset"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
