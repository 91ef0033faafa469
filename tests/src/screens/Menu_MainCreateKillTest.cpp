// "Create world!" killed outright (SIGKILL) at seeded moments between the click and the new
// world's first played frame, on a disk with room and on a 300 KB disk: after every kill, the
// settings read, the world list names only worlds that open with generated ground (or names
// none), and no file of the worlds folder holds a world without ground (a list rebuilt from the
// files would name it).
//
// The test runs this test program again as a helper (with VARNEL_CREATE_KILL_DIR set), which
// forks one creating process per moment, each in a fresh folder: the menu's create page on the
// fake platform clicks "Create world!" and plays until the world's first frame. The moments are
// drawn over the time that takes here, measured by a first process that is not killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/ChildProcess.hpp"
#include "platform/Files.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/MainFixture.hpp"
#include "support/ChildEnvironment.hpp"
#include "support/FakePlatform.hpp"
#include "support/MenuPictures.hpp"
#include "support/TempFolder.hpp"
#include "world/World.hpp"

namespace {

namespace fs = std::filesystem;
using quorant::Dyn;

// About 1 s a moment in the sanitizer build (most of it the application's start-up in each
// process), so the two runs take about 100 s and 50 s.
constexpr int CREATE_KILL_MOMENTS = 100;
constexpr int SMALL_DISK_KILL_MOMENTS = 50;
constexpr uint64_t SMALL_DISK_BYTES = 300 * 1024;
constexpr const char* CREATE_KILL_DIR_ENV = "VARNEL_CREATE_KILL_DIR";
constexpr const char* CREATE_KILL_SEED_ENV = "VARNEL_CREATE_KILL_SEED";
constexpr const char* TIMED = "create-kill: timed ";
constexpr const char* KILLED = "create-kill: killed ";

// --- the creating process ---

// The menu's create page on the fake platform, in a forked process: "Create world!" clicked, then
// frames until the world's first played one. It tells `out` at the click ('c') and at that
// frame ('p').
class CreateKillRun : public varnel_test::MainFixture {
 public:
  [[noreturn]] void run(const std::string& folder, int out) {
    // The application on the fake platform with the block table, as the world screen tests
    // have it, up to its running frames.
    SetUp();
    varnel::BlockData::generateBlockData();
    varnel::Main& m = makeMain();
    varnel_test::FakePlatform platform(m);
    platform.preloadComplete();
    platform.frame(4);
    app->set_fps(50);
    varnel_test::loadMenuPictures();
    // The folder of the run (a small disk when the test says so), its settings read as at
    // start-up; the fixture's own folder is not used again.
    quorant::LocalStorage::setDirectory(folder);
    varnel::GlobalSave::reset();
    fs::remove_all(dir);
    varnel::GlobalSave::initialize(nullptr);
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    app->game.reset();
    varnel::Menu_Main& menu = *app->mainMenu;
    menu.gotoAndStop(3);
    platform.frame();
    menu.worldName = "Killed";
    menu.worldSeed = "59";
    bool played = false;
    varnel::Game::stepProbe = [&](std::string_view step) { played = played || step == "inGame"; };
    char mark = 'c';
    (void)!write(out, &mark, 1);
    menu.createWorld();
    for (int i = 0; i < 20000 && !played; ++i) platform.frame();
    mark = played ? 'p' : 'x';
    (void)!write(out, &mark, 1);
    // The kill may come later still; the timing run ends here.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    _exit(played ? 0 : 1);
  }
  void TestBody() override {}
};

int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Forks one creating process in `dir`, kills it `delayMillis` after its click (at its end with
// none); the milliseconds from the click to its played frame when it got there.
std::optional<int64_t> createKillFork(const fs::path& dir, std::optional<int64_t> delayMillis) {
  fs::create_directories(dir);
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    CreateKillRun().run(dir.string(), fds[1]);
  }
  close(fds[1]);
  std::optional<int64_t> played;
  char mark = 0;
  if (read(fds[0], &mark, 1) == 1 && mark == 'c') {
    const int64_t clicked = nowMillis();
    if (delayMillis) {
      std::this_thread::sleep_for(std::chrono::milliseconds(*delayMillis));
    } else if (read(fds[0], &mark, 1) == 1 && mark == 'p') {
      played = nowMillis() - clicked;
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  return played;
}

// Runs as a process of its own, started by the tests below: it starts nothing but the forked
// processes, so each of them begins with no thread of its own yet. The first one times the way
// from the click to the played frame; then one is killed at each seeded moment within it, each in
// a folder of its own, which it names for the test to look at.
TEST(WorldCreationKillHelper, KillsCreatingProcesses) {
  const char* root = std::getenv(CREATE_KILL_DIR_ENV);
  if (!root) GTEST_SKIP() << "runs as the helper of the WorldCreationKill tests only";
  const fs::path timing = fs::path(root) / "timing";
  std::optional<int64_t> span = createKillFork(timing, std::nullopt);
  ASSERT_TRUE(span) << "the world was not created";
  std::printf("%s %s %lld\n", TIMED, timing.string().c_str(), static_cast<long long>(*span));
  std::mt19937 random(static_cast<uint32_t>(std::stoul(std::getenv(CREATE_KILL_SEED_ENV))));
  std::uniform_int_distribution<int64_t> delay(0, *span);
  const int moments = std::getenv(quorant::LocalStorage::DISK_BYTES_VARIABLE) ? SMALL_DISK_KILL_MOMENTS : CREATE_KILL_MOMENTS;
  for (int moment = 0; moment < moments; ++moment) {
    const fs::path dir = fs::path(root) / ("moment" + std::to_string(moment));
    const int64_t at = delay(random);
    createKillFork(dir, at);
    std::printf("%s %s %lld\n", KILLED, dir.string().c_str(), static_cast<long long>(at));
    std::fflush(stdout);
  }
}

// --- the parent ---

// What one run left in its folder.
struct CreateKillOutcome {
  std::vector<std::string> faults;
  int listed = 0;      // records of the world list
  int worldFiles = 0;  // world files in the folder
};

// Whether the world file opens as a world with its generated ground (the spawn column holds
// blocks).
bool opensWithGround(const std::string& id) {
  varnel::World::OpenOptions listed;
  listed.missingIsNew = false;
  bool ground = false;
  varnel::World::openStored(
      id,
      [&](const std::shared_ptr<varnel::World>& w) {
        int solid = 0;
        for (int32_t y = 0; y < w->worldHeight; ++y) solid += w->getFG(w->worldWidth / 2, y) != "air";
        ground = solid > 10;
      },
      nullptr, listed);
  return ground;
}

CreateKillOutcome createKillCheck(const fs::path& dir) {
  CreateKillOutcome out;
  quorant::LocalStorage::setDirectory(dir.string());
  const fs::path settings = dir / "Varnel";
  Dyn list;
  if (fs::exists(settings)) {
    try {
      Dyn stored = quorant::Unserializer::run(platform::Files::readFile(settings.string()));
      list = stored.get("worldList");
    } catch (const std::exception& e) {
      out.faults.push_back(std::string("the settings cannot be read: ") + e.what());
    }
  }
  if (list.isKeyed()) {
    for (const std::string& id : list.keys()) {
      ++out.listed;
      if (!opensWithGround(list.get(id).get("data").asString())) out.faults.push_back("the listed world " + id + " opens without ground");
    }
  }
  if (fs::exists(dir / "Worlds")) {
    for (const auto& e : fs::directory_iterator(dir / "Worlds")) {
      const std::string name = e.path().filename().string();
      if (platform::Files::isTemporaryName(name)) continue;
      ++out.worldFiles;
      if (!opensWithGround(name)) out.faults.push_back("the world file " + name + " holds no world with ground");
    }
  }
  quorant::LocalStorage::flushSaves();
  quorant::LocalStorage::setDirectory(std::nullopt);
  return out;
}

class WorldCreationKill : public testing::Test {
 protected:
  void SetUp() override {
    root = varnel_test::freshTempFolderForTest("createkill");
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    quorant::ExitListeners::reset();
  }
  void TearDown() override {
    quorant::ExitListeners::reset();
    varnel::BlockData::reset();
    fs::remove_all(root);
  }

  // Runs the helper (on a disk of `diskBytes`, none: as it is) and looks at each folder it names.
  void killAtMoments(uint64_t diskBytes, uint32_t seed) {
    platform::ChildProcess helper;
    platform::ChildProcess::Options options;
    options.extra = {{CREATE_KILL_DIR_ENV, root.string()}, {CREATE_KILL_SEED_ENV, std::to_string(seed)}};
    if (diskBytes) options.extra.emplace_back(quorant::LocalStorage::DISK_BYTES_VARIABLE, std::to_string(diskBytes));
    // Run as a shard or under a filter, the helper must still run its one case.
    options.unset = varnel_test::testRunnerVariables();
    std::string error;
    ASSERT_TRUE(helper.start({"/proc/self/exe", "--gtest_filter=WorldCreationKillHelper.KillsCreatingProcesses"},
                             options, error))
        << error;
    const int64_t start = nowMillis();
    int64_t span = -1;
    int kills = 0, listed = 0, files = 0, faults = 0;
    std::string lines;
    while (std::optional<std::string> line = helper.readLine(600000)) {
      lines += *line + "\n";
      const bool timed = line->rfind(TIMED, 0) == 0, killed = line->rfind(KILLED, 0) == 0;
      if (!timed && !killed) continue;
      std::istringstream words(line->substr(std::string(timed ? TIMED : KILLED).size()));
      std::string dir;
      int64_t millis = 0;
      words >> dir >> millis;
      CreateKillOutcome out = createKillCheck(dir);
      const std::string when = timed ? std::string("not killed") : "killed " + std::to_string(millis) + " ms after the click";
      for (const std::string& fault : out.faults) ADD_FAILURE() << when << ": " << fault;
      faults += static_cast<int>(out.faults.size());
      if (timed) {
        span = millis;
        // Given the time, the world is written and listed, unless the disk has no room for it.
        EXPECT_EQ(out.listed, diskBytes ? 0 : 1) << when;
      } else {
        ++kills;
        listed += out.listed;
        files += out.worldFiles;
      }
      fs::remove_all(dir);
    }
    std::optional<int> status = helper.wait(60000);
    EXPECT_EQ(status, std::optional<int>(0)) << lines;
    EXPECT_EQ(kills, diskBytes ? SMALL_DISK_KILL_MOMENTS : CREATE_KILL_MOMENTS) << lines;
    std::printf("[ FIGURE   ] %d kills within the %lld ms from the click to the played frame%s: %d left the world "
                "listed, %d a world file, %d faults; %lld ms in all\n",
                kills, static_cast<long long>(span), diskBytes ? " on a 300 KB disk" : "", listed, files, faults,
                static_cast<long long>(nowMillis() - start));
  }

  fs::path root;
};

TEST_F(WorldCreationKill, OnADiskWithRoomTheListNamesOnlyWorldsThatOpenWithGround) {
  killAtMoments(0, 59);
}

// On a disk too small for the generated world it is never listed, whenever the kill.
TEST_F(WorldCreationKill, OnA300KilobyteDiskTheListNamesOnlyWorldsThatOpenWithGround) {
  killAtMoments(SMALL_DISK_BYTES, 60);
}

}  // namespace
