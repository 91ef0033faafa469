// Test entry: every test starts from the program's start-up statics (every registered static
// reset runs first) and runs with trace lines captured; a test that writes an error line it did
// not expect fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/StaticReset.hpp"
#include "quorant/Random.hpp"
#include "support/TraceCapture.hpp"

namespace varnel_test {

// The chances a test draws come from a sequence of its own, the same on every run, alone or in
// a shard: a test whose outcome hangs on its draws fails (or passes) every time, never now and
// then on another machine.
uint64_t seedOf(const testing::TestInfo& test) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::string_view part :
       {std::string_view(test.test_suite_name()), std::string_view("."), std::string_view(test.name())})
    for (char c : part) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ? h : 1;  // 0 would ask for a random seed
}

// Runs before each test, ahead of the trace guard, so that what the resets trace is not the test's.
class StaticResetListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override {
    platform::StaticReset::resetAll();
    quorant::Random::reset(seedOf(test));
  }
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
