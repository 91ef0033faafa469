// What a process the tests start must not inherit from the test run: the variables through which
// CTest and GoogleTest tell a test program which of its cases to run (GTEST_TOTAL_SHARDS,
// GTEST_SHARD_INDEX, GTEST_FILTER, GTEST_OUTPUT, ...). A helper run of the test program itself
// would otherwise run its shard's share of the cases instead of the one it is started for.
#pragma once

#include <string>
#include <vector>

namespace varnel_test {

// The names of the test runner's variables set in this process (for ChildProcess's `unset`).
std::vector<std::string> testRunnerVariables();

// This process's environment ("NAME=value") without them, for a child started by exec.
std::vector<std::string> childEnvironment();

}  // namespace varnel_test
