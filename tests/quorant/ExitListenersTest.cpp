/*
 * Checks the order, removal and failure reporting of listeners run at exit. They live in static
 * state shared by the whole process, so the fixture resets it before and after each test. After a
 * run, a further runOnce calls nothing until reset() and a new add().
 */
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
  // Listeners added without a priority rank between 10 and -5 and keep their order, a before b.
  // The second runOnce adds no entries.
  EXPECT_EQ(calls, (std::vector<std::string>{"high", "a3", "b", "low"}));
  EXPECT_TRUE(ExitListeners::hasRun());
}

TEST_F(ExitListenersTest, RemovedListenersDoNotRun) {
  std::vector<int> calls;
  int64_t second = 0;
  ExitListeners::add([&](int) {
    calls.push_back(1);
    // The id is captured by reference because it is assigned only after this listener is added. By
    // the time of the run it holds the real id, so the second listener is removed before its turn.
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

TEST_F(ExitListenersTest, AFailingListenerDoesNotStopTheOthersAndTheRunReportsIt) {
  // Raising, or marking itself failed after writing its own line: the run goes on either way.
  std::vector<int> calls;
  ExitListeners::add([&](int) { throw std::runtime_error("disk full"); });
  ExitListeners::add([&](int) { calls.push_back(2); });
  ExitListeners::add([&](int) {
    calls.push_back(3);
    ExitListeners::markFailed();
  });
  ExitListeners::add([&](int) { calls.push_back(4); });
  EXPECT_FALSE(ExitListeners::runOnce(0));
  // The throw from the first listener is caught inside the run, so 2, 3 and 4 still follow.
  EXPECT_EQ(calls, (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(varnel_test::traced("Error in an exit listener: disk full"));
  EXPECT_TRUE(ExitListeners::runOnce(0));  // nothing left to run

  ExitListeners::reset();
  ExitListeners::add([&](int) { calls.push_back(5); });
  EXPECT_TRUE(ExitListeners::runOnce(0));
  ExitListeners::reset();
  ExitListeners::add([&](int) { ExitListeners::markFailed(); });
  // Marking alone, with no exception, is enough to make the run report failure.
  EXPECT_FALSE(ExitListeners::runOnce(0));
}

}  // namespace
