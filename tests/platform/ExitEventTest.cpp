#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ExitEvent.hpp"

using platform::ExitEvent;

namespace {

TEST(ExitEvent, ListenersRunOnceInOrder) {
  ExitEvent e;
  std::vector<int> calls;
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

TEST(ExitEvent, OneFailingListenerDoesNotStopTheOthers) {
  ExitEvent e;
  int ran = 0;
  e.add([](int32_t) { throw std::runtime_error("first"); });
  e.add([](int32_t) { throw std::runtime_error("second"); });
  e.add([&](int32_t) { ++ran; });
  try {
    e.dispatch(0);
    FAIL() << "no error";
  } catch (const std::runtime_error& err) {
    EXPECT_STREQ(err.what(), "first");
  }
  EXPECT_EQ(ran, 1);
}

}  // namespace
