// The real program in a child process, as the player starts it but headless (the offscreen video
// driver, OpenAL's null output) or on an Xvfb display, with a home and data folder of its own:
// the fixture of the `Program` suite, shared by its files. It starts the program, reads its
// output, runs it on an input script until the script's quit ends it, decodes the shots it
// wrote, and after each case checks that nothing it started outlived it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "platform/ChildProcess.hpp"
#include "platform/Files.hpp"
#include "platform/Png.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Point.hpp"
#include "support/ChildEnvironment.hpp"
#include "support/TempFolder.hpp"
#include "world/World.hpp"

namespace program_fixture {

// Bounds that tell a hang from a slow machine, not measures of speed: a sanitizer build on a
// machine loaded by several other builds can take half a minute to its first frame, and more.
// Asked to quit, the program is gone in well under a second; one waiting for a click on a box
// never ends at all, so however generous, the bounds still catch it.
constexpr int64_t STARTUP_SECONDS = 180;
constexpr int64_t DEADLINE_MILLIS = STARTUP_SECONDS * 1000;
constexpr int64_t QUIT_MILLIS = 60000;

inline int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    root = varnel_test::freshTempFolderForTest("end-to-end");
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "runtime");
    storeSettings();
  }
  void TearDown() override {
    game.reset();
    EXPECT_EQ(leftBehind(), "") << "processes of the game are still running";
    std::filesystem::remove_all(root);
  }

  // The game in this test's folders.
  platform::ChildProcess::Options headless() const {
    platform::ChildProcess::Options o;
    o.extra = {{"SDL_VIDEODRIVER", "offscreen"},
               {"ALSOFT_DRIVERS", "null"},
               {"HOME", (root / "home").string()},
               {"XDG_DATA_HOME", (root / "data").string()},
               {"XDG_RUNTIME_DIR", (root / "runtime").string()}};
    o.unset = varnel_test::testRunnerVariables();
    return o;
  }
  // The game on a real X11 window of `display` (an Xvfb server's) instead of the offscreen driver.
  platform::ChildProcess::Options onDisplay(const std::string& display) const {
    platform::ChildProcess::Options o = headless();
    o.extra.erase(o.extra.begin());  // SDL_VIDEODRIVER: the desktop's own, X11
    EXPECT_EQ(o.extra[0].first, "ALSOFT_DRIVERS");
    o.unset.insert(o.unset.end(), {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
    o.extra.emplace_back("DISPLAY", display);
    return o;
  }
  // Starts it, behind `wrapper` when one is given (a shell that sets limits, then runs it).
  void start(const platform::ChildProcess::Options& options, std::vector<std::string> wrapper = {}) {
    wrapper.push_back(VARNEL_GAME_BINARY);
    game = std::make_unique<platform::ChildProcess>();
    std::string error;
    ASSERT_TRUE(game->start(wrapper, options, error)) << error;
  }
  // Reads its output until a line holds `text`; false when it did not come in time.
  bool waitForLine(const std::string& text) {
    int64_t deadline = nowMillis() + DEADLINE_MILLIS;
    while (nowMillis() < deadline) {
      std::optional<std::string> line = game->readLine(deadline - nowMillis());
      if (!line) return false;
      output += *line + "\n";
      if (line->find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool saw(const std::string& text) const { return output.find(text) != std::string::npos; }
  // SIGTERM, then its status once it ended (none when it did not end within QUIT_MILLIS).
  std::optional<int> terminate() {
    game->terminate();
    std::optional<int> code = game->wait(QUIT_MILLIS);
    drain();
    return code;
  }
  // What is left of its output once it ended.
  void drain() {
    while (std::optional<std::string> line = game->readLine(1000)) output += *line + "\n";
  }
  // The pids of live processes that carry this test's data folder in their environment: the
  // game and anything it started.
  std::string leftBehind() const {
    std::string marker = "XDG_DATA_HOME=" + (root / "data").string();
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::string pid = entry.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream environ(entry.path() / "environ", std::ios::binary);
      std::stringstream all;
      all << environ.rdbuf();
      std::string vars = all.str();
      for (size_t at = 0; at < vars.size();) {
        size_t end = vars.find('\0', at);
        if (end == std::string::npos) end = vars.size();
        if (vars.compare(at, end - at, marker) == 0) found += pid + " ";
        at = end + 1;
      }
    }
    return found;
  }
  std::filesystem::path settingsFile() const { return root / "data" / "Varnel" / "Varnel"; }
  std::string settingsText() const { return platform::Files::readFile(settingsFile().string()); }
  std::filesystem::path worldFile(const std::string& id) const { return root / "data" / "Varnel" / "Worlds" / id; }

  // The first line of every script runScript writes: the start-up screen's frames before the title
  // page are run but not drawn, and the title page shows at the same frame as before. Drawing them
  // was most of a short run's work; the start-up screen is still drawn whole by the runs that
  // start the program without a script, and by AnInputScriptClicksCreditsAndSavesShots.
  static constexpr const char* SKIP_START_UP = "0 skip-start-up\n";

  // Runs the program on an input script (in `options`' environment, behind `wrapper`) until the
  // script's quit ends it; its status (none when it did not end within `deadlineMillis`, a hang
  // guard: a long script on a loaded machine may take longer than the usual one).
  std::optional<int> runScript(const std::string& name, const std::string& text,
                               platform::ChildProcess::Options options, std::vector<std::string> wrapper = {},
                               int64_t deadlineMillis = DEADLINE_MILLIS) {
    const std::filesystem::path path = root / name;
    std::ofstream(path) << SKIP_START_UP << text;
    options.extra.emplace_back("VARNEL_INPUT_SCRIPT", path.string());
    output.clear();
    start(options, std::move(wrapper));
    std::optional<int> code = game->wait(deadlineMillis);
    drain();
    EXPECT_TRUE(code.has_value()) << "the script's quit did not end it\n" << output;
    game.reset();
    return code;
  }
  std::optional<int> runScript(const std::string& name, const std::string& text) {
    std::optional<int> code = runScript(name, text, headless());
    if (code) {
      EXPECT_EQ(*code, 0) << output;
    }
    return code;
  }
  // A shot the game wrote, decoded.
  static platform::PngImage decodeShot(const std::filesystem::path& path) {
    std::string bytes = platform::Files::readFile(path.string());
    platform::PngImage image;
    std::string error;
    EXPECT_TRUE(
        platform::Png::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), image, error))
        << path << ": " << error;
    return image;
  }
  // The pixel at (x, y) of a shot as red, green and blue; none when the shot is not w x h.
  static std::vector<int> shotPixel(const std::filesystem::path& path, int w, int h, int x, int y) {
    const platform::PngImage image = decodeShot(path);
    std::vector<int> rgb;
    if (static_cast<int>(image.width) == w && static_cast<int>(image.height) == h)
      for (int c = 0; c < 3; ++c) rgb.push_back(image.pixels[(static_cast<size_t>(y) * w + x) * 4 + c]);
    return rgb;
  }
  // A click at frame f: the pointer there, then the press, then the release.
  static std::string click(int f, int x, int y) {
    return std::to_string(f) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(f + 1) +
           " press " + std::to_string(x) + " " + std::to_string(y) + "\n" + std::to_string(f + 2) + " release " +
           std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  // A quick click at frame f: the pointer arrives, the button goes down and up again, all before
  // one frame.
  static std::string quickClick(int f, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const std::string frame = std::to_string(f);
    return frame + " move" + at + frame + " press" + at + frame + " release" + at;
  }
  // From the title page to a created world's first played frame: "Play!" (276, 173), "Create new
  // world" (199, 157), the name field (460, 128) emptied and `name` typed, the game type radio at
  // `gameType` when given, "Create world!" (276, 299), in the 552 x 414 window; the title page
  // shows from about frame 280 on. Each line's frame is at most 380; `clickShot`, when given, is
  // taken at the click; `listShot`, when given, makes "Play!" a quick click and shoots the world
  // list on the way.
  // The frames a fixed seed adds to the create script: the seed field clicked, its random seed
  // (at most six digits) erased a character a frame, ours typed.
  static constexpr int SEED_FRAMES = 12;

  // Creates a world through the menus; the world is played from frame 373 (373 + SEED_FRAMES with
  // a seed). Without a seed the ground is random: a test that walks gives one.
  static std::string createWorldScript(const std::string& name,
                                       std::optional<std::pair<int, int>> gameType = std::nullopt,
                                       const std::string& clickShot = "", const std::string& listShot = "",
                                       const std::string& seed = "") {
    std::string create =
        listShot.empty() ? click(330, 276, 173) : quickClick(330, 276, 173) + "336 shot " + listShot + "\n";
    create += click(340, 199, 157) + click(350, 460, 128);
    for (int f = 353; f < 365; ++f) create += std::to_string(f) + " key Backspace\n";
    create += "366 text " + name + "\n";
    if (gameType) create += click(367, gameType->first, gameType->second);
    int f = 370;
    if (!seed.empty()) {
      create += click(f, 284, 172);
      for (int b = f + 3; b < f + 10; ++b) create += std::to_string(b) + " key Backspace\n";
      create += std::to_string(f + 10) + " text " + seed + "\n";
      f += SEED_FRAMES;
    }
    const std::string at = " 276 299\n";
    create += std::to_string(f) + " move" + at + std::to_string(f + 1) + " press" + at;
    if (!clickShot.empty()) create += std::to_string(f + 2) + " shot " + clickShot + "\n";
    return create + std::to_string(f + 2) + " release" + at + std::to_string(f + 3) + " wait-world\n";
  }

  // Stores, with the storage code, the settings of a player who has done the tutorial (so that
  // no run sees it over its world five seconds after the world opens): what a first run writes,
  // with "completedTutorial" true and the worlds stored so far listed as a first run lists them,
  // from their own files. Every case starts with them; storeFlatWorld stores them again, and so
  // does a test that stores a world of its own before it starts the game. A test of a first run
  // removes them (firstRun); `change` makes the test's own of them before they are stored.
  void storeSettings(const std::function<void()>& change = {}) {
    quorant::LocalStorage::setDirectory((root / "data" / "Varnel").string());
    varnel::GlobalSave::reset();
    varnel::GlobalSave::resetKeyBindings();
    varnel::GlobalSave::completedTutorial = true;
    varnel::GlobalSave::worldList = varnel::GlobalSave::rebuildWorldList();
    if (change) change();
    {
      quorant::Ref<quorant::LocalStorage> storage = quorant::LocalStorage::open(varnel::GlobalSave::STORAGE_NAME);
      EXPECT_TRUE(varnel::GlobalSave::save(storage.get()));
      quorant::LocalStorage::flushSaves();
      storage->removeSaveOnExitListener();
    }
    varnel::GlobalSave::reset();
    quorant::LocalStorage::setDirectory(std::nullopt);
  }
  // A first run: no settings file yet.
  void firstRun() { std::filesystem::remove(settingsFile()); }

  // Stores, with the storage code, a flat world of 40 x 20 cells named `name`: dirt up to row 9,
  // the player standing on it at (20.5, -10), survival, cheats off, broad day, an empty
  // inventory; `change` adds the test's own before it is stored, and the settings list it. The
  // block table must be built.
  void storeFlatWorld(const std::string& name, const std::function<void(varnel::World&)>& change = {}) {
    quorant::LocalStorage::setDirectory((root / "data" / "Varnel").string());
    {
      varnel::World w;
      w.worldWidth = 40;
      w.worldHeight = 20;
      for (int32_t x = 0; x < 40; ++x)
        for (int32_t y = 0; y < 10; ++y) w.setFG(x, y, "dt");
      w.worldX = 20.5;
      w.worldY = -10;
      w.spawnPoint = quorant::Point(20.5, -10);
      w.gamemode = 0;
      w.cheats = false;
      w.tim = 20;  // broad day
      for (int32_t slot = 0; slot < 45; ++slot) w.setInventoryItem(slot, varnel::ItemView::emptyItem());
      if (change) change(w);
      w.fileName = name;
      w.saveStorage = quorant::LocalStorage::open(name, "Worlds");
      EXPECT_TRUE(w.savee());
      quorant::LocalStorage::flushSaves();
    }
    quorant::LocalStorage::setDirectory(std::nullopt);
    storeSettings();
  }

  std::filesystem::path root;
  std::unique_ptr<platform::ChildProcess> game;
  std::string output;  // what it wrote so far
};

}  // namespace program_fixture
