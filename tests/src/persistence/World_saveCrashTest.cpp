// A world saving over and over is killed outright (SIGKILL) at 200 seeded moments (0 to 120 ms after it has opened its entry): its file must
// always read, and hold the last save that was reported done or the one after it; a temporary
// left beside it is never read as the world.
//
// The test program runs itself again as a helper (with VARNEL_SAVE_CRASH_DIR set) that forks one
// saving process per moment, kills it and checks the file. The helper itself never saves, so its
// forks start with no save thread of their own yet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "platform/ChildProcess.hpp"
#include "platform/Files.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "support/ChildEnvironment.hpp"
#include "support/TempFolder.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr int WORLD_SAVE_CRASH_MOMENTS = 200;
constexpr const char* WORLD_SAVE_CRASH_ENV = "VARNEL_SAVE_CRASH_DIR";

// The tick saved in the world file, none without a file.
std::optional<int32_t> crashSavedTick(const std::string& path) {
  if (!platform::Files::exists(path)) return std::nullopt;
  return quorant::Unserializer::run(platform::Files::readFile(path)).get("data").get("tick").asInt();
}

// The forked saver: opens the entry (which reads only its own file and clears temporaries of
// ended processes), tells what it read, then saves, alternately on the save thread and on its
// own, reporting each tick once its save is done.
[[noreturn]] void crashSaveUntilKilled(varnel::World& world, int32_t base, int out) {
  world.saveStorage = quorant::LocalStorage::open("crash", "Worlds");
  Dyn loaded = world.saveStorage->data.get("data");
  int32_t first = loaded.isKeyed() ? loaded.get("tick").asInt() : -1;
  (void)!write(out, &first, sizeof first);
  for (int32_t i = 1;; ++i) {
    world.tick = base + i;
    world.setFG(i % 150, 40 + i % 20, i % 2 ? "r" : "d");
    if (i % 2)
      world.threadedSave().get();
    else
      world.savee();
    (void)!write(out, &world.tick, sizeof world.tick);
  }
}

TEST(WorldSaveCrash, HelperKillsSavingProcesses) {
  const char* dir = std::getenv(WORLD_SAVE_CRASH_ENV);
  if (!dir) GTEST_SKIP() << "runs as the helper of KilledSavesLeaveAReadableFile only";
  quorant::LocalStorage::setDirectory(std::string(dir));
  varnel::BlockData::generateBlockData();
  varnel::World world;
  for (int32_t x = 0; x < 150; ++x)
    for (int32_t y = 0; y < 60; ++y) world.setFG(x, y, y < 40 ? "r" : "air");
  std::string path = std::string(dir) + "/Worlds/crash";
  std::filesystem::create_directories(std::string(dir) + "/Worlds");

  std::mt19937 random(45);
  std::uniform_int_distribution<int> delayMicros(0, 120000);
  std::optional<int32_t> before;
  int leftTemporaries = 0;
  int failures = 0;
  int savesDone = 0;
  int changed = 0;  // moments whose kill came after a save had started
  for (int moment = 0; moment < WORLD_SAVE_CRASH_MOMENTS; ++moment) {
    int32_t base = (moment + 1) * 100000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      crashSaveUntilKilled(world, base, fds[1]);
    }
    close(fds[1]);
    // The moment is counted from the saver's first word (its entry is open): from there on it
    // saves, so the delays fall before, during and between writes.
    std::vector<int32_t> reported;
    int32_t value = 0;
    if (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported.push_back(value);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported.push_back(value);
    close(fds[0]);

    std::optional<int32_t> after = crashSavedTick(path);
    // What the saver read at its start is what the file held before it.
    if (!reported.empty() && reported[0] != before.value_or(-1)) {
      ++failures;
      std::printf("moment %d: read %d, the file held %d\n", moment, reported[0], before.value_or(-1));
    }
    std::optional<int32_t> done = reported.size() > 1 ? std::optional<int32_t>(reported.back()) : before;
    int32_t next = reported.size() > 1 ? reported.back() + 1 : base + 1;
    if (after != done && after != std::optional<int32_t>(next)) {
      ++failures;
      std::printf("moment %d: the file holds %d, the last save done %d\n", moment, after.value_or(-1),
                  done.value_or(-1));
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::string(dir) + "/Worlds"))
      if (entry.path().filename() != "crash") ++leftTemporaries;
    savesDone += reported.size() > 1 ? static_cast<int>(reported.size()) - 1 : 0;
    changed += after != before;
    before = after;
  }
  std::printf("crash moments %d, failures %d, temporaries left %d, saves done %d, files changed %d\n",
              WORLD_SAVE_CRASH_MOMENTS, failures, leftTemporaries, savesDone, changed);
  std::fflush(stdout);
  EXPECT_EQ(failures, 0);
}

TEST(WorldSaveCrash, KilledSavesLeaveAReadableFile) {
  std::filesystem::path dir = varnel_test::freshTempFolderForTest("worldsavecrash");
  platform::ChildProcess helper;
  std::string error;
  // Run as a shard or under a filter, the helper must still run its one case.
  platform::ChildProcess::Options options;
  options.extra = {{WORLD_SAVE_CRASH_ENV, dir.string()}};
  options.unset = varnel_test::testRunnerVariables();
  ASSERT_TRUE(
      helper.start({"/proc/self/exe", "--gtest_filter=WorldSaveCrash.HelperKillsSavingProcesses"}, options, error))
      << error;
  std::string summary;
  std::vector<std::string> lines;
  while (std::optional<std::string> line = helper.readLine(600000)) {
    lines.push_back(*line);
    if (line->rfind("crash moments", 0) == 0) summary = *line;
  }
  std::optional<int> status = helper.wait(60000);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_EQ(status, std::optional<int>(0)) << all;
  EXPECT_EQ(summary.rfind("crash moments 200, failures 0,", 0), 0u) << all;
  std::filesystem::remove_all(dir);
}

}  // namespace
