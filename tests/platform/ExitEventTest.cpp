/*
 * Checks in which order exit listeners run, and how their failures reach the caller of dispatch.
 * The listeners are lambdas that record into local variables, which are compared after the
 * dispatch. A second dispatch of the same event runs no listener again but returns the first
 * result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ExitEvent.hpp"

using platform::ExitEvent;

namespace {

TEST(ExitEvent, ListenersRunOnceInOrder) {
  ExitEvent e;
  std::vector<int> calls;
  // Declared before the first listener, which captures it by reference; the id is filled in before
  // the dispatch reads it.
  int32_t second = 0;
  e.add([&](int32_t code) {
    calls.push_back(code);
    e.remove(second);                              // removed before its turn: skipped
    e.add([&](int32_t) { calls.push_back(99); });  // added meanwhile: does not run
  });
  second = e.add([&](int32_t) { calls.push_back(2); });
  e.add([&](int32_t) { calls.push_back(3); });
  e.remove(777);
  e.dispatch(0);
  e.dispatch(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 3}));
  EXPECT_TRUE(e.dispatched());
}

TEST(ExitEvent, FailingListenersDoNotStopTheOthersAndTheDispatchReportsThem) {
  ExitEvent e;
  int ran = 0;
  e.add([](int32_t) { throw std::runtime_error("first"); });
  e.add([](int32_t) { throw 7; });
  e.add([&](int32_t) { ++ran; });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(e.dispatch(0));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "An exit listener failed: first\nAn exit listener failed\n");
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(e.dispatch(0));  // runs nothing, says the same

  ExitEvent quiet;
  // Reporting a failure this way turns the result false without printing anything, and the next
  // listener still runs.
  quiet.add([&](int32_t) { quiet.fail(); });  // it has said why itself
  quiet.add([&](int32_t) { ++ran; });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(quiet.dispatch(0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ran, 2);

  ExitEvent fine;
  fine.add([](int32_t) {});
  EXPECT_TRUE(fine.dispatch(0));
}

}  // namespace
