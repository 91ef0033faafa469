#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "quorant/ExitListeners.hpp"
#include "support/TraceCapture.hpp"

using quorant::ExitListeners;

namespace {

class ExitListenersTest : public testing::Test {
 protected:
  void SetUp() override { ExitListeners::reset(); }
  void TearDown() override { ExitListeners::reset(); }
};

TEST_F(ExitListenersTest, RunOnceByPriorityThenOrderAdded) {
  std::vector<std::string> calls;
  ExitListeners::add([&](int code) { calls.push_back("a" + std::to_string(code)); });
  ExitListeners::add([&](int) { calls.push_back("low"); }, -5);
  ExitListeners::add([&](int) { calls.push_back("b"); });
  ExitListeners::add([&](int) { calls.push_back("high"); }, 10);
  ExitListeners::runOnce(3);
  ExitListeners::runOnce(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"high", "a3", "b", "low"}));
  EXPECT_TRUE(ExitListeners::hasRun());
}

TEST_F(ExitListenersTest, RemovedListenersDoNotRun) {
  std::vector<int> calls;
  int64_t second = 0;
  ExitListeners::add([&](int) {
    calls.push_back(1);
    ExitListeners::remove(second);
  });
  second = ExitListeners::add([&](int) { calls.push_back(2); });
  int64_t third = ExitListeners::add([&](int) { calls.push_back(3); });
  EXPECT_TRUE(ExitListeners::remove(third));
  EXPECT_FALSE(ExitListeners::remove(third));
  EXPECT_FALSE(ExitListeners::contains(third));
  ExitListeners::runOnce(0);
  EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(ExitListenersTest, AFailingListenerDoesNotStopTheOthers) {
  std::vector<int> calls;
  ExitListeners::add([&](int) { throw std::runtime_error("disk full"); });
  ExitListeners::add([&](int) { calls.push_back(2); });
  try {
    ExitListeners::runOnce(0);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk full");
  }
  EXPECT_EQ(calls, std::vector<int>{2});
  EXPECT_TRUE(varnel_test::traced("Error in an exit listener: disk full"));
}

}  // namespace
