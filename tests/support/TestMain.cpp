// Test entry: every test runs with trace lines captured, and a test that writes an error line it
// did not expect fails.
#include <gtest/gtest.h>

#include "support/TraceCapture.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  auto& listeners = testing::UnitTest::GetInstance()->listeners();
  // The guard must see the end of a test before the printer reports it.
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new varnel_test::TraceGuard());
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
