// Tests that need something of the machine (a GL context, Xvfb) skip where it is missing when a
// developer runs one test program by hand. ./test.sh installs all of it and sets
// VARNEL_TESTS_REQUIRE_ALL, so there a missing piece fails the test instead: a broken driver on a
// fresh machine cannot turn every picture test into a quiet skip.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace varnel_test {

inline bool everyTestMustRun() {
  const char* v = std::getenv("VARNEL_TESTS_REQUIRE_ALL");
  return v && *v && std::string_view(v) != "0";
}

}  // namespace varnel_test

// Use where GTEST_SKIP would go (in a test body or SetUp).
#define VARNEL_SKIP_OR_FAIL(why)                                                       \
  do {                                                                                 \
    if (::varnel_test::everyTestMustRun()) FAIL() << why << " (required by this run)"; \
    GTEST_SKIP() << why;                                                               \
  } while (0)
