/*
 * Splits environ by the GTEST_ prefix: one function returns the matching names, the other the
 * remaining entries whole.
 */
#include "support/ChildEnvironment.hpp"

#include <unistd.h>

#include <string_view>

namespace varnel_test {

namespace {

bool fromTheTestRunner(std::string_view entry) { return entry.rfind("GTEST_", 0) == 0; }

}  // namespace

std::vector<std::string> testRunnerVariables() {
  std::vector<std::string> names;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    // Without an '=', find gives npos and substr keeps the whole entry.
    if (fromTheTestRunner(entry)) names.emplace_back(entry.substr(0, entry.find('=')));
  }
  return names;
}

std::vector<std::string> childEnvironment() {
  std::vector<std::string> out;
  // environ can be null, as after clearenv(); the result is then empty.
  for (char** e = environ; e && *e; ++e)
    if (!fromTheTestRunner(*e)) out.emplace_back(*e);
  return out;
}

}  // namespace varnel_test
