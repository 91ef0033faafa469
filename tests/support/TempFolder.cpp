#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace varnel_test {

namespace {

// The id of this test run: the first test process's id. It travels in the environment, so a
// death test's re-executed child works in the same folders as the test that started it.
const std::string& runId() {
  static const std::string id = [] {
    if (const char* inherited = std::getenv("VARNEL_TEST_RUN_ID")) return std::string(inherited);
    std::string own = std::to_string(::getpid());
    ::setenv("VARNEL_TEST_RUN_ID", own.c_str(), 1);
    return own;
  }();
  return id;
}

}  // namespace

std::filesystem::path freshTempFolder(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("varnel-" + name + "-" + runId());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path freshTempFolderForTest(const std::string& prefix) {
  return freshTempFolder(prefix + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
}

}  // namespace varnel_test
