// Test entry: every test starts from the program's start-up statics (every registered static
// reset runs first) and runs with trace lines captured; a test that writes an error line it did
// not expect fails.
#include <gtest/gtest.h>

#include "platform/StaticReset.hpp"
#include "support/TraceCapture.hpp"

namespace varnel_test {

// Runs before each test, ahead of the trace guard, so that what the resets trace is not the test's.
class StaticResetListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { platform::StaticReset::resetAll(); }
};

}  // namespace varnel_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  // The guard must see the end of a test before the printer reports it.
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new varnel_test::StaticResetListener());
  listeners.Append(new varnel_test::TraceGuard());
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
