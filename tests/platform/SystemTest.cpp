#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/SdlKit.hpp"
#include "platform/Signals.hpp"
#include "platform/System.hpp"
#include "support/HangGuard.hpp"
#include "support/SkipOrFail.hpp"
#include "support/TempFolder.hpp"
#include "support/Xvfb.hpp"

namespace {

using platform::Signals;
using platform::System;
using varnel_test::ScopedEnv;

TEST(System, TheStorageDirectoryIsTheApplicationsFolderUnderTheDataHome) {
  std::filesystem::path home = varnel_test::freshTempFolder("data-home");
  {
    ScopedEnv data("XDG_DATA_HOME", home.c_str());
    std::string dir = System::storageDirectory("Varnel");
    EXPECT_EQ(dir, (home / "Varnel").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
  }
  {
    // No data home, or one that is not absolute: the home folder's.
    ScopedEnv homeVar("HOME", (home / "me").c_str());
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
      ScopedEnv data("XDG_DATA_HOME", xdg);
      std::string dir = System::storageDirectory("Varnel");
      EXPECT_EQ(dir, (home / "me" / ".local" / "share" / "Varnel").string() + "/");
      EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
  }
  {
    // A folder that cannot be made is still where the files belong: saving there then fails
    // and names it, instead of writing somewhere else.
    std::ofstream(home / "a-file") << "x";
    ScopedEnv data("XDG_DATA_HOME", (home / "a-file").c_str());
    EXPECT_EQ(System::storageDirectory("Varnel"), (home / "a-file" / "Varnel").string() + "/");
  }
  std::filesystem::remove_all(home);
}

// The rasteriser frees a block of a few hundred KiB after every large draw; glibc's default would
// serve the next one from the heap once a larger one had been freed.
TEST(System, LargeBlocksAreStillMappedAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the sanitizer's allocator (or a C library other than glibc) has no such setting";
#else
  System::mapLargeAllocations();
  static void* volatile block = nullptr;
  block = std::malloc(600 * 1024);
  std::memset(block, 1, 600 * 1024);
  std::free(block);
  const size_t mappedBefore = mallinfo2().hblkhd;
  block = std::malloc(279040);
  const size_t mappedWhileHeld = mallinfo2().hblkhd;
  std::free(block);
  EXPECT_GE(mappedWhileHeld - mappedBefore, 279040u);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
#endif
}

TEST(System, TheDisplayIsJudgedFromTheEnvironment) {
  std::filesystem::path runtime = varnel_test::freshTempFolder("runtime-dir");
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv runtimeVar("XDG_RUNTIME_DIR", runtime.c_str());
  EXPECT_EQ(System::noDisplayReason(), "DISPLAY and WAYLAND_DISPLAY are not set");
  EXPECT_EQ(System::unreachableDisplayReason(), "DISPLAY is not set, and WAYLAND_DISPLAY is not set");
  {
    // The socket a Wayland client tries when WAYLAND_DISPLAY is not set.
    std::ofstream(runtime / "wayland-0") << "";
    EXPECT_EQ(System::noDisplayReason(), std::nullopt);
    EXPECT_EQ(System::unreachableDisplayReason(),
              "DISPLAY is not set, and the Wayland socket " + (runtime / "wayland-0").string() + " cannot be opened");
    std::filesystem::remove(runtime / "wayland-0");
  }
  {
    ScopedEnv x("DISPLAY", ":3");
    EXPECT_EQ(System::noDisplayReason(), std::nullopt);
    EXPECT_EQ(System::unreachableDisplayReason(), "DISPLAY \":3\" cannot be opened, and WAYLAND_DISPLAY is not set");
  }
  {
    ScopedEnv w("WAYLAND_DISPLAY", "wayland-1");
    EXPECT_EQ(System::noDisplayReason(), std::nullopt);
    EXPECT_EQ(System::unreachableDisplayReason(),
              "DISPLAY is not set, and WAYLAND_DISPLAY \"wayland-1\" cannot be opened");
  }
  std::filesystem::remove_all(runtime);
}

TEST(System, TheGuardTurnsAnEscapingErrorIntoTheErrorBoxAndMinusOne) {
  // No display: the box cannot show, the text goes to standard error.
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(System::runGuarded([] { return 7; }), 7);
  testing::internal::CaptureStderr();
  int rc = System::runGuarded([]() -> int { throw std::runtime_error("Chunk 3:4 is missing"); });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, -1);
  EXPECT_NE(err.find("Error: Chunk 3:4 is missing"), std::string::npos) << err;
}

// --- the box never outlives the program ---

// True while the process exists and has not ended (a zombie has ended).
bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  if (!std::getline(stat, all)) return false;
  size_t close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] != 'Z';
}

// Its command name and state, for a message.
std::string commandOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  std::getline(stat, all);
  size_t open = all.find('('), close = all.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 3 > all.size()) return std::to_string(pid);
  return std::to_string(pid) + " " + all.substr(open, close + 3 - open);
}

// The children of a process.
std::vector<pid_t> childrenOf(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> out;
  pid_t child;
  while (list >> child) out.push_back(child);
  return out;
}

// Its children, their children, and so on.
std::vector<pid_t> descendantsOf(pid_t pid) {
  std::vector<pid_t> out = childrenOf(pid);
  for (size_t i = 0; i < out.size(); ++i) {
    for (pid_t grandchild : childrenOf(out[i])) out.push_back(grandchild);
  }
  return out;
}

// A box left waiting never ends; however busy the machine, a prompt end comes well within this.
constexpr std::chrono::seconds HANG = varnel_test::HANG_GUARD;

template <class F>
bool within(std::chrono::milliseconds limit, F condition) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// In place of the box: a helper process beside it, as SDL's X11 box starts one, and both wait
// for ever. Their pids are written to `file`.
void installWaitingBox(const std::filesystem::path& file) {
  System::setMessageBoxForTests([file](const std::string&, const std::string&) {
    pid_t helper = fork();
    if (helper == 0) {
      for (;;) pause();
    }
    std::ofstream(file) << getpid() << " " << helper << "\n";
    for (;;) pause();
  });
}

std::vector<pid_t> boxPids(const std::filesystem::path& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  pid_t p;
  while (in >> p) pids.push_back(p);
  return pids;
}

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    Signals::reset();
    dir = varnel_test::freshTempFolderForTest("box");
  }
  void TearDown() override {
    System::setMessageBoxForTests(nullptr);
    Signals::reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(MessageBoxTest, AQuitRequestTakesTheBoxAwayAtOnceAndTheCallReturns) {
  std::filesystem::path file = dir / "pids";
  installWaitingBox(file);
  std::thread shower([] { System::showMessageBox("Error", "Chunk 3:4 is missing"); });
  std::vector<pid_t> pids;
  ASSERT_TRUE(within(HANG, [&] { return (pids = boxPids(file)).size() == 2; }));
  EXPECT_TRUE(alive(pids[0]) && alive(pids[1]));
  Signals::requestQuit();
  auto asked = std::chrono::steady_clock::now();
  shower.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, HANG);
  EXPECT_TRUE(within(HANG, [&] { return !alive(pids[0]) && !alive(pids[1]); }));

  // Once a quit was asked for, no box shows at all.
  std::filesystem::remove(file);
  System::showMessageBox("Error", "Chunk 3:4 is missing");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MessageBoxTest, TheBoxGoesWithTheProgramHoweverItEnds) {
  std::filesystem::path file = dir / "pids";
  installWaitingBox(file);
  for (int sig : {SIGKILL, SIGTERM}) {
    std::filesystem::remove(file);
    // The program: it shows the box, and is killed while the box is up.
    pid_t program = fork();
    if (program == 0) {
      System::showMessageBox("Error", "Chunk 3:4 is missing");
      _exit(0);
    }
    std::vector<pid_t> pids;
    ASSERT_TRUE(within(HANG, [&] { return (pids = boxPids(file)).size() == 2; })) << sig;
    kill(program, sig);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(within(HANG, [&] { return !alive(pids[0]) && !alive(pids[1]); })) << sig;
  }
}

// The real box, on an X server of the test's own: SIGTERM to a program that installed the
// signal handling ends the program promptly, and nothing of the box is left. Both boxes: the
// "Error" box of the guard, and the window's alert while the window is open.
TEST_F(MessageBoxTest, TheRealBoxOnAnXServerEndsWithTheProgram) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  ScopedEnv displayVar("DISPLAY", display->c_str());
  ScopedEnv driverVar("SDL_VIDEODRIVER", nullptr);
  for (bool alert : {false, true}) {
    SCOPED_TRACE(alert ? "alert" : "error box");
    pid_t program = fork();
    if (program == 0) {
      Signals::install();
      if (alert) {
        platform::Application app;
        platform::SdlKit kit;
        platform::WindowAttributes a;
        a.pace = false;
        kit.open(app, a);
        kit.alert("Your device does not have OpenGL enabled.", "");
      } else {
        System::showMessageBox("Error", "Chunk 3:4 is missing");
      }
      _exit(3);
    }
    // Whatever happens below, the program does not outlive the test.
    struct Reaper {
      pid_t pid;
      ~Reaper() {
        if (pid > 0) {
          kill(pid, SIGKILL);
          waitpid(pid, nullptr, 0);
        }
      }
    } reaper{program};
    // The "Error" box: its own process, and the helper SDL starts inside it to draw the box.
    // The alert: SDL's helper, started by the program itself. Up means: there, and still there
    // a moment later (a short-lived child of the window's set-up does not count).
    const size_t processes = alert ? 1u : 2u;
    std::vector<pid_t> box;
    std::string seen;  // what was under the program at the last look
    auto boxIsUp = [&] {
      std::vector<pid_t> all = descendantsOf(program);
      box.clear();
      std::copy_if(all.begin(), all.end(), std::back_inserter(box), alive);
      seen.clear();
      for (pid_t p : all) seen += " " + commandOf(p);
      if (box.size() != processes) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return std::all_of(box.begin(), box.end(), alive);
    };
    ASSERT_TRUE(within(HANG, boxIsUp)) << "no box came up; under the program:" << seen;
    kill(program, SIGTERM);
    int status = 0;
    ASSERT_TRUE(within(HANG, [&] { return waitpid(program, &status, WNOHANG) == program; }));
    reaper.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_TRUE(within(HANG, [&] { return std::none_of(box.begin(), box.end(), alive); }));
  }
}

}  // namespace
