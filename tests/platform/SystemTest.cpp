#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/System.hpp"
#include "support/TempFolder.hpp"

namespace {

TEST(System, TheStorageDirectoryIsTheApplicationsFolderUnderTheDataHome) {
  std::filesystem::path home = varnel_test::freshTempFolder("data-home");
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::string dir = platform::System::storageDirectory("Varnel");
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(dir, (home / "Varnel").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::filesystem::remove_all(home);
}

TEST(System, TheGuardTurnsAnEscapingErrorIntoTheErrorBoxAndMinusOne) {
  // No display: the box cannot show, the text goes to standard error.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(platform::System::runGuarded([] { return 7; }), 7);
  testing::internal::CaptureStderr();
  int rc = platform::System::runGuarded([]() -> int { throw std::runtime_error("Chunk 3:4 is missing"); });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, -1);
  EXPECT_NE(err.find("Error: Chunk 3:4 is missing"), std::string::npos) << err;
}

}  // namespace
