/*
 * Raises real signals to check that the first SIGTERM or SIGINT is only recorded, while a second
 * SIGTERM kills the process, tried in a child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/Signals.hpp"

namespace {

using platform::Signals;

TEST(Signals, TheFirstTermOrIntAsksToQuitAndASecondEndsTheProcess) {
  for (int sig : {SIGTERM, SIGINT}) {
    Signals::reset();
    Signals::install();
    Signals::install();
    EXPECT_FALSE(Signals::quitRequested());
    raise(sig);
    EXPECT_TRUE(Signals::quitRequested()) << sig;
    EXPECT_EQ(Signals::requestingSignal(), sig);
  }
  Signals::reset();
  EXPECT_FALSE(Signals::quitRequested());

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit codes 2 and 0 both fail the expectation, so only death by the second signal passes.
  EXPECT_EXIT(
      {
        Signals::install();
        raise(SIGTERM);
        if (!Signals::quitRequested()) _exit(2);
        raise(SIGTERM);
        _exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
  Signals::reset();
}

}  // namespace
