// The real program, started as the player starts it, but headless: the offscreen video driver,
// OpenAL's null output, and a home and data folder of its own. It must reach its running frames
// within 20 seconds, end cleanly when asked to quit (SDL turns SIGTERM into a quit event), and
// leave the settings file stamped with the running version.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/ChildProcess.hpp"
#include "platform/Files.hpp"
#include "quorant/Unserializer.hpp"
#include "support/TempFolder.hpp"

namespace {

constexpr int64_t DEADLINE_MILLIS = 20000;

int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TEST(Program, StartsHeadlessRunsAndSavesItsSettingsWhenItQuits) {
  std::filesystem::path root = varnel_test::freshTempFolder("end-to-end");
  std::filesystem::create_directories(root / "home");
  std::filesystem::create_directories(root / "data");

  platform::ChildProcess game;
  std::string error;
  ASSERT_TRUE(game.start({VARNEL_GAME_BINARY},
                         {{"SDL_VIDEODRIVER", "offscreen"},
                          {"ALSOFT_DRIVERS", "null"},
                          {"HOME", (root / "home").string()},
                          {"XDG_DATA_HOME", (root / "data").string()}},
                         error))
      << error;

  // The first running frame says so on the program's output.
  int64_t deadline = nowMillis() + DEADLINE_MILLIS;
  std::string output;
  bool running = false;
  while (!running && nowMillis() < deadline) {
    std::optional<std::string> line = game.readLine(deadline - nowMillis());
    if (!line) break;
    output += *line + "\n";
    running = line->find("Varnel 1.31.1 running after") != std::string::npos;
  }
  ASSERT_TRUE(running) << "no running frame within 20 s; the program wrote:\n" << output;

  game.terminate();
  std::optional<int> code = game.wait(DEADLINE_MILLIS);
  ASSERT_TRUE(code.has_value()) << "the program did not end when asked to";
  EXPECT_EQ(*code, 0);

  std::filesystem::path settings = root / "data" / "Varnel" / "Varnel";
  ASSERT_TRUE(std::filesystem::exists(settings));
  quorant::Dyn stored = quorant::Unserializer::run(platform::Files::readFile(settings.string()));
  EXPECT_EQ(stored.get("version").asString(), "1.31.1");
  EXPECT_EQ(stored.size(), 16u);
  std::filesystem::remove_all(root);
}

}  // namespace
