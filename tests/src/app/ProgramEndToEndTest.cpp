// The real program, started as the player starts it, but headless: the offscreen video driver,
// OpenAL's null output, and a home and data folder of its own. It must reach its running frames, leave the settings
// file stamped with the running version, and end promptly however it is asked to: SIGTERM while it starts, on the menu,
// or when its settings cannot be saved (status 1 then, never a box or a hang). Without a display it says so and ends.
// Nothing it started may outlive it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "platform/ChildProcess.hpp"
#include "platform/Files.hpp"
#include "platform/Png.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/ChildEnvironment.hpp"
#include "support/SkipOrFail.hpp"
#include "support/TempFolder.hpp"
#include "support/Xvfb.hpp"
#include "world/EffectRecord.hpp"
#include "world/World.hpp"

namespace {

using namespace program_fixture;

const char* const RUNNING = "Varnel 1.31.1 running after";
const char* const SAVE_FAILED = "Could not save the settings to ";

TEST_F(Program, StartsHeadlessRunsAndSavesItsSettingsWhenItQuits) {
  firstRun();
  start(headless());
  ASSERT_TRUE(waitForLine(RUNNING)) << "no running frame within " << STARTUP_SECONDS << " s; the program wrote:\n"
                                    << output;
  std::optional<int> code = terminate();
  ASSERT_TRUE(code.has_value()) << "the program did not end when asked to";
  EXPECT_EQ(*code, 0) << output;
  EXPECT_FALSE(saw(SAVE_FAILED)) << output;

  ASSERT_TRUE(std::filesystem::exists(settingsFile()));
  quorant::Dyn stored = quorant::Unserializer::run(settingsText());
  EXPECT_EQ(stored.get("version").asString(), "1.31.1");
  EXPECT_EQ(stored.size(), 16u);
}

TEST_F(Program, SigtermWhileItStartsEndsItAtOnce) {
  firstRun();
  start(headless());
  // The last line of its initialisation: the start-up screen comes next.
  ASSERT_TRUE(waitForLine("Discord presence")) << output;
  std::optional<int> code = terminate();
  ASSERT_TRUE(code.has_value()) << "the program did not end when asked to";
  EXPECT_EQ(*code, 0) << output;
  EXPECT_FALSE(saw(RUNNING)) << output;
  // Its settings were read and stamped before, and the exit save wrote them once more.
  ASSERT_TRUE(std::filesystem::exists(settingsFile()));
  EXPECT_EQ(quorant::Unserializer::run(settingsText()).get("version").asString(), "1.31.1");
}

// A data folder the program cannot write, whoever runs it: no file of it may grow beyond 0
// bytes, as on a full disk (a folder's mode would not stop the root user these tests run as).
TEST_F(Program, SettingsThatCannotBeSavedNeitherStopItNorKeepItFromQuitting) {
  const std::vector<std::string> fullDisk = {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\""};
  struct Case {
    const char* name;
    bool stored;
  } cases[] = {{"first run", false}, {"stored settings", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    output.clear();
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directories(settingsFile().parent_path());
    if (c.stored) {
      std::filesystem::copy_file(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/Varnel", settingsFile());
    }
    std::string before = c.stored ? settingsText() : "";

    start(headless(), fullDisk);
    ASSERT_TRUE(waitForLine(RUNNING)) << "no running frame within " << STARTUP_SECONDS << " s; the program wrote:\n"
                                      << output;
    if (!c.stored) {
      EXPECT_TRUE(saw(SAVE_FAILED + settingsFile().string() + ": File too large")) << output;
    }
    size_t running = output.size();
    std::optional<int> code = terminate();
    ASSERT_TRUE(code.has_value()) << "the program did not end when asked to";
    EXPECT_EQ(*code, 1) << output;
    // The exit save said why it failed; the file is as it was.
    EXPECT_NE(output.find(SAVE_FAILED, running), std::string::npos) << output;
    EXPECT_EQ(std::filesystem::exists(settingsFile()), c.stored);
    if (c.stored) {
      EXPECT_EQ(settingsText(), before);
    }
    // No half-written file beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(settingsFile().parent_path())) ++files;
    EXPECT_EQ(files, c.stored ? 1u : 0u);
  }
}

TEST_F(Program, WithoutADisplayItSaysSoAndEnds) {
  platform::ChildProcess::Options o = headless();
  o.extra.erase(o.extra.begin());  // SDL_VIDEODRIVER
  ASSERT_EQ(o.extra[0].first, "ALSOFT_DRIVERS");
  o.unset.insert(o.unset.end(), {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
  o.errorsToOutput = true;
  firstRun();
  start(o);
  // It starts up as far as looking for a display, then ends.
  std::optional<int> code = game->wait(DEADLINE_MILLIS);
  ASSERT_TRUE(code.has_value()) << "the program did not end";
  drain();
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(output,
            "Varnel needs a graphical display (X11 or Wayland); none was found: DISPLAY and WAYLAND_DISPLAY are not "
            "set.\n");
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// Driven by an input script (test builds only): it shows the title page, a click on "Credits"
// (move, press, release, as the system's events) leaves it for the credits page, "Great!" goes
// back, each frame is saved as asked, and the script's quit ends it as closing the window does.
// The shots are kept in test-output to look at.
TEST_F(Program, AnInputScriptClicksCreditsAndSavesShots) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path title = shots / "script-title-page.png", credits = shots / "script-credits-page.png",
                              again = shots / "script-title-again.png";
  for (const auto& p : {title, credits, again}) std::filesystem::remove(p);
  const std::filesystem::path script = root / "credits.txt";
  // The start-up screen takes its 5.5 s; at 50 frames a second the title page shows from
  // about frame 280 on. "Credits" is at (398, 231) in the 552 x 414 window, "Great!" at (276, 370).
  // The count starts once the start-up screen's images are read: on a loaded machine that takes
  // real time, and frames counted meanwhile would bring the steps before the title page.
  std::ofstream(script) << "# to the credits page and back\n"
                        << "0 wait-idle\n"
                        << "330 move 398 231\n"
                        << "331 shot " << title.string() << "\n"
                        << "332 press 398 231\n"
                        << "334 release 398 231\n"
                        << "340 shot " << credits.string() << "\n"
                        << "342 move 276 370\n"
                        << "344 press 276 370\n"
                        << "346 release 276 370\n"
                        << "350 shot " << again.string() << "\n"
                        << "351 quit\n";
  platform::ChildProcess::Options o = headless();
  o.extra.emplace_back("VARNEL_INPUT_SCRIPT", script.string());
  start(o);
  std::optional<int> code = game->wait(DEADLINE_MILLIS);
  drain();
  ASSERT_TRUE(code.has_value()) << "the script's quit did not end it";
  EXPECT_EQ(*code, 0) << output;

  // A point on the "Play!" button: its grey face on the title page, and again once "Great!"
  // went back. The credits page's dark panel stands over the hills at (60, 320).
  std::vector<int> before = shotPixel(title, 552, 414, 200, 160), after = shotPixel(again, 552, 414, 200, 160);
  std::vector<int> panel = shotPixel(credits, 552, 414, 60, 320), hills = shotPixel(title, 552, 414, 60, 320);
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(after.size(), 3u);
  ASSERT_EQ(panel.size(), 3u);
  ASSERT_EQ(hills.size(), 3u);
  for (const std::vector<int>& grey : {before, after}) {
    EXPECT_NEAR(grey[0], 130, 12);
    EXPECT_NEAR(grey[1], 129, 12);
    EXPECT_NEAR(grey[2], 147, 12);
  }
  EXPECT_LT(panel[0] + panel[1] + panel[2], hills[0] + hills[1] + hills[2] - 60) << "the dark panel";
}

// A malformed script is named with its line, and the program runs on without it.
TEST_F(Program, AMalformedInputScriptIsReportedAndLeftOut) {
  const std::filesystem::path script = root / "bad.txt";
  std::ofstream(script) << "0 move 1 1\n1 jump\n2 quit\n";
  platform::ChildProcess::Options o = headless();
  o.extra.emplace_back("VARNEL_INPUT_SCRIPT", script.string());
  o.errorsToOutput = true;
  start(o);
  ASSERT_TRUE(waitForLine(RUNNING)) << output;
  EXPECT_TRUE(saw("Input script line 2: unknown action \"jump\" (\"1 jump\"); running without it.")) << output;
  std::optional<int> code = terminate();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0) << output;
}

// What the player does first, through the input script: "Play!", "Create new world", the name
// field emptied and a name the storage cannot take as it stands typed, "Create world!", up to the
// generated world's first played frame; then, started again, the world listed and opened. The
// time from the click is the time between the click frame's shot and the played frame's shot.
TEST_F(Program, CreatesAWorldThroughTheMenusAndOpensItAgainAfterQuitting) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  // Milliseconds between two shots' files.
  auto between = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::filesystem::last_write_time(b) -
                                                                 std::filesystem::last_write_time(a))
        .count();
  };
  const std::filesystem::path worldList = shots / "end-to-end-world-list.png",
                              clicked = shots / "end-to-end-create-click.png",
                              created = shots / "end-to-end-created-world.png",
                              entered = shots / "end-to-end-enter-click.png",
                              opened = shots / "end-to-end-opened-world.png";
  // "Play!" is clicked quickly here, as a touchpad tap at a low frame rate gives it, and the world
  // list is shot on the way.
  std::filesystem::remove(worldList);
  runScript("create.txt", createWorldScript("a/b:c?", std::nullopt, clicked.string(), worldList.string()) +
                              "374 shot " + created.string() + "\n376 quit\n");
  EXPECT_TRUE(std::filesystem::exists(worldList)) << output;
  ASSERT_TRUE(std::filesystem::exists(created)) << output;
  std::cout << "[ FIGURE   ] the generated world's first played frame " << between(clicked, created)
            << " ms after the click\n";

  quorant::Dyn worlds = quorant::Unserializer::run(settingsText()).get("worldList");
  ASSERT_EQ(worlds.keys(), std::vector<std::string>{"a_b_c_"}) << settingsText();
  quorant::Dyn record = worlds.get("a_b_c_");
  EXPECT_EQ(record.keys(), (std::vector<std::string>{"seed", "version", "name", "data", "date"}));
  EXPECT_EQ(record.get("name").asString(), "a/b:c?");
  EXPECT_EQ(record.get("data").asString(), "a_b_c_");
  EXPECT_EQ(record.get("version").asString(), "1.31.1");
  EXPECT_TRUE(std::filesystem::exists(worldFile("a_b_c_")));
  const double createdAt = record.get("date").asFloat();
  const std::string seed = record.get("seed").asString();

  // Started again: "Play!", the world is listed and selected, "Enter world" (428, 237).
  runScript("open.txt", click(330, 276, 173) + "340 move 428 237\n341 press 428 237\n342 shot " + entered.string() +
                            "\n342 release 428 237\n343 wait-world\n344 shot " + opened.string() + "\n346 quit\n");
  ASSERT_TRUE(std::filesystem::exists(opened)) << output;
  std::cout << "[ FIGURE   ] the saved world's first played frame " << between(entered, opened)
            << " ms after the click\n";
  record = quorant::Unserializer::run(settingsText()).get("worldList").get("a_b_c_");
  EXPECT_NE(record.get("date").asFloat(), createdAt);
  EXPECT_EQ(record.get("seed").asString(), seed);
  EXPECT_EQ(record.get("version").asString(), "1.31.1");
}

// Closing the window saves the world as it is then, not the save object of the last autosave: a
// block mined and a step walked just before the close are in the world when it is read again.
// The world is created (in creative mode, where a press breaks a block at once) and left; then
// entered again, played until just after an autosave, a block beside the player's feet mined, a
// few steps walked to the right, and the window closed long before the next autosave.
TEST_F(Program, ClosingTheWindowKeepsABlockMinedAndAStepWalkedJustBefore) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  // The fixed seed puts the player on ground he can walk right on (with W held over the steps).
  runScript("create.txt", createWorldScript("Kept", std::make_pair(289, 195), "", "", "4711") +
                              std::to_string(375 + SEED_FRAMES) + " quit\n");
  ASSERT_TRUE(std::filesystem::exists(worldFile("Kept"))) << output;
  auto saved = [&] {
    return quorant::Unserializer::run(platform::Files::readFile(worldFile("Kept").string())).get("data");
  };
  const quorant::Dyn before = saved();
  ASSERT_EQ(before.get("gamemode").asInt(), 1) << "the creative radio was missed";

  // The autosave runs when the world's tick modulo 312 (6.24 s at 50 fps) is 90: the world is
  // played from frame 344 on, its tick counting on from the saved one.
  const int32_t tick0 = before.get("tick").asInt();
  int32_t untilAutosave = ((90 - tick0) % 312 + 312) % 312;
  if (untilAutosave < 5) untilAutosave += 312;
  const int f = 344 + untilAutosave + 20;  // just after it
  const std::filesystem::path aimed = shots / "close-keeps-aimed.png", walked = shots / "close-keeps-walked.png";
  // The pointer on the block under the cell left of the player's feet (the view is centred on
  // the player, 30 pixels a block), pressed for a few frames; "d" and "w" held to walk right over the steps.
  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" + std::to_string(f) + " move 246 236\n" +
      std::to_string(f + 1) + " shot " + aimed.string() + "\n" + std::to_string(f + 2) + " press 246 236\n" +
      std::to_string(f + 6) + " release 246 236\n" + std::to_string(f + 8) + " keydown d\n" + std::to_string(f + 8) +
      " keydown w\n" + std::to_string(f + 40) + " keyup d\n" + std::to_string(f + 40) + " keyup w\n" +
      std::to_string(f + 42) + " shot " + walked.string() + "\n" + std::to_string(f + 44) + " quit\n";
  runScript("play.txt", play);
  const quorant::Dyn after = saved();
  // Written by the save on closing (an autosave writes only at a tick that is 90 modulo 312).
  EXPECT_GT(after.get("tick").asInt(), tick0 + untilAutosave) << output;
  EXPECT_NE(after.get("tick").asInt() % 312, 90) << output;

  // Read again, as opening it does: the player stands further right, a block near where they
  // stood is gone.
  varnel::BlockData::generateBlockData();
  auto read = [](const quorant::Dyn& save) {
    auto w = std::make_unique<varnel::World>();
    w->worldData = save;
    w->loadScene();
    return w;
  };
  std::unique_ptr<varnel::World> was = read(before), now = read(after);
  EXPECT_GT(now->worldX, was->worldX + 0.5) << "walked right";
  const int32_t px = static_cast<int32_t>(std::floor(was->worldX));
  const int32_t py = static_cast<int32_t>(std::floor(-was->worldY));
  std::vector<std::string> mined;
  for (int32_t x = px - 3; x <= px + 3; ++x)
    for (int32_t y = py - 4; y <= py + 3; ++y)
      if (was->getFG(x, y) != "air" && now->getFG(x, y) == "air")
        mined.push_back(std::to_string(x) + "," + std::to_string(y));
  EXPECT_FALSE(mined.empty()) << "no cell mined near (" << px << ", " << py << ")";
  varnel::BlockData::reset();
}

// The disk fills during play: the world's saves fail and the player sees it, on the screen of
// the real window under Xvfb, not only in the output. The storage folder is a 64 KB disk (test
// builds only): room for the settings, none for a generated world.
TEST_F(Program, AFullDiskDuringPlayShowsTheSaveFailureOnTheScreen) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  o.extra.emplace_back(quorant::LocalStorage::DISK_BYTES_VARIABLE, std::to_string(64 * 1024));
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path full = shots / "full-disk-during-play.png";
  std::filesystem::remove(full);
  std::optional<int> code =
      runScript("full.txt", createWorldScript("Full Disk") + "380 shot " + full.string() + "\n382 quit\n", o);
  ASSERT_TRUE(code);
  // The world could not be saved at its end either: the run says so in its status.
  EXPECT_EQ(*code, 1) << output;
  EXPECT_TRUE(saw("[ERROR] Could not save game! Your browser storage may be limited.")) << output;
  // The line names the world as the player named it.
  EXPECT_TRUE(saw("Could not save the world \"Full Disk\" to ")) << output;
  EXPECT_TRUE(saw("No space left on device")) << output;
  EXPECT_FALSE(std::filesystem::exists(worldFile("Full_Disk")));
  ASSERT_TRUE(std::filesystem::exists(full)) << output;

  // The two lines stand over the world above the hotbar: their top edges at 281 and 296, text
  // from x 28 on, white on a dark strip.
  std::string bytes = platform::Files::readFile(full.string());
  platform::PngImage image;
  std::string error;
  ASSERT_TRUE(
      platform::Png::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), image, error))
      << error;
  ASSERT_EQ(image.width, 552);
  auto whiteIn = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 28; x < 400; ++x) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 552 + x) * 4];
        n += p[0] > 235 && p[1] > 235 && p[2] > 235;
      }
    return n;
  };
  EXPECT_GT(whiteIn(281, 296), 150) << "the [ERROR] line";
  EXPECT_GT(whiteIn(296, 311), 60) << "the FAQ line";
}

// Pausing, leaving and coming back from death, through the input script: a world created;
// Escape and "Back to Game"; D (and W, to climb) held for 50 frames; Escape and "Save and Quit" to the title page,
// the walk saved. Opened again, then with the stored health set to 0: the death screen, and
// "Respawn" back into play; quitting stores the player restored at the spawn point.
TEST_F(Program, PausesLeavesAndComesBackFromDeathThroughTheScript) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto runScript = [&](const std::string& name, const std::string& text) {
    const std::filesystem::path path = root / name;
    std::ofstream(path) << SKIP_START_UP << text;
    platform::ChildProcess::Options o = headless();
    o.extra.emplace_back("VARNEL_INPUT_SCRIPT", path.string());
    output.clear();
    start(o);
    std::optional<int> code = game->wait(DEADLINE_MILLIS);
    drain();
    EXPECT_TRUE(code.has_value()) << "the script's quit did not end it\n" << output;
    if (code) {
      EXPECT_EQ(*code, 0) << output;
    }
    game.reset();
  };
  auto line = [](int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; };
  auto click = [&](int f, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return line(f, "move " + at) + line(f + 1, "press " + at) + line(f + 2, "release " + at);
  };
  auto shot = [&](int f, const char* file) { return line(f, "shot " + (shots / file).string()); };
  // "Play!" (276, 173), "Create new world" (199, 157), the seed field (284, 172), "Create world!"
  // (276, 299), "Enter world" (428, 237); on the paused page "Back to Game" (276, 201) and "Save
  // and Quit" (276, 310); on the death screen "Respawn" (183, 87).
  // A fixed seed, so the walk meets the same ground every run: the field's random seed erased,
  // one character a frame, then ours typed. W held with D climbs the steps.
  std::string erase;
  for (int f = 347; f < 363; ++f) erase += line(f, "key Backspace");
  std::string create = click(330, 276, 173) + click(340, 199, 157) + click(344, 284, 172) + erase +
                       line(364, "text 4711") + click(366, 276, 299) + line(369, "wait-world") +
                       line(372, "key Escape") + shot(376, "pause-e2e-paused.png") + click(378, 276, 201) +
                       line(384, "keydown d") + line(384, "keydown w") + line(434, "keyup d") + line(434, "keyup w") +
                       line(438, "key Escape") + click(442, 276, 310) + shot(448, "pause-e2e-title-after-quit.png") +
                       line(450, "quit");
  runScript("pause.txt", create);

  quorant::Dyn worlds = quorant::Unserializer::run(settingsText()).get("worldList");
  ASSERT_EQ(worlds.keys().size(), 1u) << settingsText();
  const std::string id = worlds.keys()[0];
  const std::filesystem::path worldFile = root / "data" / "Varnel" / "Worlds" / id;
  auto stored = [&] { return quorant::Unserializer::run(platform::Files::readFile(worldFile.string())); };
  quorant::Dyn data = stored().get("data");
  const double spawnX = data.get("spawnPoint1").get(0).asFloat();
  EXPECT_GT(data.get("worldX").asFloat(), spawnX + 1) << "holding D walked the player right";

  auto enter = click(330, 276, 173) + click(340, 428, 237) + line(343, "wait-world");
  runScript("reopen.txt", enter + shot(348, "pause-e2e-reopened.png") + line(350, "quit"));

  // Dead in the stored world: the next opening dies at once and shows the death screen.
  quorant::Dyn file = stored();
  file.get("data").set("health", quorant::Dyn(0));
  platform::Files::writeFileAtomic(worldFile.string(), quorant::Serializer::run(file));
  runScript("dead.txt", enter + shot(400, "pause-e2e-respawn-screen.png") + click(402, 183, 87) +
                            shot(410, "pause-e2e-respawned.png") + line(412, "quit"));
  data = stored().get("data");
  EXPECT_EQ(data.get("health").asInt(), 20);
  EXPECT_NEAR(data.get("worldX").asFloat(), data.get("spawnPoint1").get(0).asFloat(), 0.5);

  // What the shots show: the paused page's white title over the dimmed world, the death
  // screen's backdrop.
  auto pixel = [](const std::filesystem::path& path, int x, int y) {
    std::string bytes = platform::Files::readFile(path.string());
    platform::PngImage image;
    std::string error;
    EXPECT_TRUE(
        platform::Png::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), image, error))
        << path << ": " << error;
    std::vector<int> rgb;
    if (image.width == 552 && image.height == 414)
      for (int c = 0; c < 3; ++c) rgb.push_back(image.pixels[(static_cast<size_t>(y) * 552 + x) * 4 + c]);
    return rgb;
  };
  const std::vector<int> backdrop = pixel(shots / "pause-e2e-respawn-screen.png", 5, 400);
  ASSERT_EQ(backdrop.size(), 3u);
  EXPECT_NEAR(backdrop[0], 0x07, 3);
  EXPECT_NEAR(backdrop[1], 0x47, 3);
  EXPECT_NEAR(backdrop[2], 0x74, 3);
}

// What a player meets first in a world, through the input script on a real window under Xvfb: a
// created world, left; three stacks put into hotbar slots 0 to 2 and health 7, food 150 and
// experience 250 into its stored file; reopened, "2" pressed (the second slot), shot; the window
// made twice as large, shot again. The hotbar sits at the bottom centre with the second slot lit,
// the hearts and drumsticks above it and the level over the experience bar, in both sizes (the
// larger window shows the game scene scaled up).
TEST_F(Program, TheHudShowsTheHotbarBarsAndLevelAndFollowsAResize) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path small = shots / "end-to-end-hud.png", large = shots / "end-to-end-hud-1104.png";
  std::filesystem::remove(small);
  std::filesystem::remove(large);

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Hud", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Hud"))) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Hud").string()));
  quorant::Dyn data = file.get("data");
  const char* types[] = {"dt", "cs", "wp"};
  const int32_t counts[] = {12, 64, 33};
  for (int32_t i = 0; i < 3; ++i)
    data.get("inventoryList")
        .set(i, quorant::Dyn::array(
                    {quorant::Dyn(types[i]), quorant::Dyn(counts[i]), quorant::Dyn(0), quorant::Dyn::record()}));
  data.set("health", quorant::Dyn(7));
  data.set("food", quorant::Dyn(150));
  data.set("experience", quorant::Dyn(250));
  data.set("selectedInventoryItem", quorant::Dyn(0));
  platform::Files::writeFileAtomic(worldFile("Hud").string(), quorant::Serializer::run(file));

  const std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n350 move 300 200\n" +
                           "352 key 2\n360 shot " + small.string() + "\n362 resize 1104 828\n372 shot " +
                           large.string() + "\n374 quit\n";
  code = runScript("play.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(small)) << output;
  ASSERT_TRUE(std::filesystem::exists(large)) << output;
  const quorant::Dyn after =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Hud").string())).get("data");
  EXPECT_EQ(after.get("selectedInventoryItem").asInt(), 1) << "the key 2 selects the second slot";

  auto decode = [](const std::filesystem::path& path) { return decodeShot(path); };
  // The HUD in a w x h window, which shows the 552 x 414 game scene scaled to fit: the first
  // hearts, the level's middle and the lit frame of the second slot.
  auto check = [](const platform::PngImage& image, int w, int h) {
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    const double s = w / 552.0;
    auto at = [&](double x, double y) {
      const size_t px = static_cast<size_t>(x * s), py = static_cast<size_t>(y * s);
      const uint8_t* p = &image.pixels[(py * static_cast<size_t>(w) + px) * 4];
      return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Hearts 0 to 2 full: red.
    for (int i = 0; i < 3; ++i) {
      const auto heart = at(124.1695 + 12 * i + 5.67, 350 + 5.67);
      EXPECT_GT(heart[0], heart[1] + 50) << "heart " << i << " in " << w;
    }
    // The level's white digit over the bar's middle.
    int white = 0;
    for (double y = 365; y < 376; y += 1 / s)
      for (double x = 270; x < 283; x += 1 / s) {
        const auto c = at(x, y);
        white += c[0] > 200 && c[1] > 200 && c[2] > 200;
      }
    EXPECT_GT(white, 3) << "the level in " << w;
    // The top edge of the second slot's frame is lit, the third's is not.
    auto brightestTop = [&](int slot) {
      int most = 0;
      for (double y = 374; y < 381; y += 1 / s) {
        const auto c = at(276 + 1.649 * (20 * slot - 84), y);
        most = std::max(most, c[0] + c[1] + c[2]);
      }
      return most;
    };
    EXPECT_GT(brightestTop(1), 3 * 200) << w;
    EXPECT_LT(brightestTop(2), 3 * 150) << w;
  };
  check(decode(small), 552, 414);
  check(decode(large), 1104, 828);
}

// Mobs in a world on a real window under Xvfb: a created world, left; seven mob records written
// into its stored file round the player (a pig facing left and one facing right, a baby cow, a
// chicken, a zombie, an invisible creeper and a sheep named "Dolly"); reopened with the pointer
// by the sheep, shot. The stand-in kinds draw from the mob sheet; the sheep's tag shows above it
// and the creeper not at all. The shot is for a person to look at; the records survive the visit.
TEST_F(Program, MobsStandInAReopenedWorld) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path shot = shots / "end-to-end-mobs.png";
  std::filesystem::remove(shot);

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Mobs", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Mobs").string()));
  quorant::Dyn data = file.get("data");
  const double px = data.get("worldX").asFloat(), py = data.get("worldY").asFloat();
  struct Mob {
    const char* type;
    double dx;
    int32_t direction, babyTimer;
    const char* name;
    bool invisible;
  };
  const Mob mobs[] = {{"pig", -5, 0, 0, "", false},      {"pig", -3, 1, 0, "", false},
                      {"cow", -1.5, 0, 500, "", false},  {"chicken", 1.5, 1, 0, "", false},
                      {"zombie", 2.5, 0, 0, "", false},  {"creeper", 3.75, 0, 0, "", true},
                      {"sheep", 5, 0, 0, "Dolly", false}};
  quorant::Dyn records = quorant::Dyn::map();
  int n = 0;
  for (const Mob& m : mobs) {
    const std::string id = "mob" + std::to_string(++n);
    records.set(id, quorant::Dyn::record(
                        {{"type", quorant::Dyn(m.type)},
                         {"id", quorant::Dyn(id)},
                         {"name", quorant::Dyn(m.name)},
                         {"variant", quorant::Dyn("")},
                         {"babyTimer", quorant::Dyn(m.babyTimer)},
                         {"x", quorant::Dyn(px + m.dx)},
                         {"y", quorant::Dyn(py)},
                         {"direction", quorant::Dyn(m.direction)},
                         {"health", quorant::Dyn(10)},
                         {"effects", m.invisible ? quorant::Dyn::record({{"invisibility", quorant::Dyn::record()}})
                                                 : quorant::Dyn::record()}}));
  }
  data.set("mobs1", records);
  data.set("mobNum1", quorant::Dyn(n));
  data.set("tim", quorant::Dyn(10));
  platform::Files::writeFileAtomic(worldFile("Mobs").string(), quorant::Serializer::run(file));

  // The pointer 3.5 blocks right of the player and one up: by the sheep, within 4 of the player.
  const std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n350 move 381 177\n" +
                           "360 shot " + shot.string() + "\n362 quit\n";
  code = runScript("play.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(shot)) << output;
  const quorant::Dyn after =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Mobs").string())).get("data");
  EXPECT_EQ(after.get("mobs1").get("mob7").get("name").toString(), "Dolly");
}

// A generated world at dawn, a stage levelled round the player on the ground he stands on: two
// zombies under open sky catch fire and burn away, one in a stone hut lives; a cow dropped five
// blocks lands hurt, one dropped four unhurt (the same fall as walking off such a ledge); a pig
// dropped into a pond of standing water swims up to its top.
TEST_F(Program, MobsFallAndZombiesBurnAtDawn) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Dawn", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Dawn").string()));
  quorant::Dyn data = file.get("data");
  const double px = data.get("worldX").asFloat();
  // The grid's rows count upward; a mob or the player stands at y = -(the row above its floor).
  const quorant::Dyn grid = data.get("scene1");
  ASSERT_TRUE(grid.isArray());
  const int32_t column = static_cast<int32_t>(std::floor(px));
  const int32_t floor = static_cast<int32_t>(std::lround(-data.get("worldY").asFloat())) - 1;
  ASSERT_GE(floor, 6);
  ASSERT_GE(column, 14);
  ASSERT_LT(column + 14, static_cast<int32_t>(grid.size()));
  auto setCell = [&](int32_t x, int32_t y, const quorant::Dyn& id) {
    quorant::Dyn cells = grid.get(x);
    if (!cells.isArray()) {
      cells = quorant::Dyn::array();
      grid.set(x, cells);
    }
    std::vector<quorant::Dyn>& list = cells.items();
    if (list.size() <= static_cast<size_t>(y)) list.resize(static_cast<size_t>(y) + 1);
    list[static_cast<size_t>(y)] = id;
  };
  // The stage: stone at the floor's row from 13 columns left of the player to 13 right, open
  // sky above it; a hut of stone over column -11 (walls at -12 and -10, its roof two rows over
  // the zombie's cell); a pond at columns 2 to 4, three cells deep, of standing water sources.
  for (int32_t dx = -13; dx <= 13; ++dx) {
    const int32_t x = column + dx;
    setCell(x, floor, quorant::Dyn("r"));
    std::vector<quorant::Dyn>& list = grid.get(x).items();
    for (size_t row = static_cast<size_t>(floor) + 1; row < list.size(); ++row) list[row] = quorant::Dyn();
  }
  for (int32_t y = floor + 1; y <= floor + 3; ++y) {
    setCell(column - 12, y, quorant::Dyn("r"));
    setCell(column - 10, y, quorant::Dyn("r"));
  }
  setCell(column - 11, floor + 3, quorant::Dyn("r"));
  if (!data.get("water1").isKeyed()) data.set("water1", quorant::Dyn::map());
  for (int32_t dx = 2; dx <= 4; ++dx)
    for (int32_t y = floor - 2; y <= floor; ++y) {
      setCell(column + dx, y, quorant::Dyn("wr"));
      data.get("water1").set("blockX" + std::to_string(column + dx) + "Y" + std::to_string(y),
                             quorant::Dyn::array({quorant::Dyn(10), quorant::Dyn(10)}));
    }
  // Walls round the pond's bed and sides, so that the water stands.
  for (int32_t y = floor - 3; y <= floor; ++y) {
    setCell(column + 1, y, quorant::Dyn("r"));
    setCell(column + 5, y, quorant::Dyn("r"));
  }
  for (int32_t dx = 2; dx <= 4; ++dx) setCell(column + dx, floor - 3, quorant::Dyn("r"));

  struct Mob {
    const char* id;
    const char* type;
    int32_t dx;
    int32_t row;  // the row of the mob's feet
  };
  const Mob mobs[] = {{"sunLeft", "zombie", -6, floor + 1}, {"sunRight", "zombie", 6, floor + 1},
                      {"hut", "zombie", -11, floor + 1},    {"fiveUp", "cow", 8, floor + 6},
                      {"fourUp", "cow", 11, floor + 5},     {"pond", "pig", 3, floor + 3}};
  quorant::Dyn records = quorant::Dyn::map();
  for (const Mob& m : mobs)
    records.set(m.id, quorant::Dyn::record({{"type", quorant::Dyn(m.type)},
                                            {"id", quorant::Dyn(m.id)},
                                            {"name", quorant::Dyn("")},
                                            {"variant", quorant::Dyn("")},
                                            {"babyTimer", quorant::Dyn(0)},
                                            {"x", quorant::Dyn(column + m.dx + 0.5)},
                                            {"y", quorant::Dyn(-m.row)},
                                            {"direction", quorant::Dyn(0)},
                                            {"health", quorant::Dyn(10)},
                                            {"effects", quorant::Dyn::record()}}));
  data.set("mobs1", records);
  data.set("mobNum1", quorant::Dyn(static_cast<int32_t>(std::size(mobs))));
  data.set("worldX", quorant::Dyn(column + 0.5));
  data.set("tim", quorant::Dyn(3));
  // Dry, and the day's weather already rolled: a shower would put the zombies' fire out of reach.
  data.set("raining", quorant::Dyn(0));
  data.set("rainDay", data.get("day"));
  platform::Files::writeFileAtomic(worldFile("Dawn").string(), quorant::Serializer::run(file));

  std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";
  for (int f : {346, 360, 400, 700, 1000, 1400, 1900})
    play += std::to_string(f) + " shot " + (shots / ("end-to-end-dawn-" + std::to_string(f) + ".png")).string() + "\n";
  play += "1902 quit\n";
  code = runScript("play.txt", play, o, {}, 3 * DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  EXPECT_TRUE(std::filesystem::exists(shots / "end-to-end-dawn-1900.png")) << output;
  const quorant::Dyn after =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Dawn").string())).get("data");
  const quorant::Dyn stored = after.get("mobs1");
  ASSERT_TRUE(stored.isKeyed());
  const quorant::Dyn burning = after.get("onFire1");
  std::cout << "[ FIGURE   ] raining " << after.get("raining").toString() << ", tim " << after.get("tim").toString()
            << "\n";
  auto health = [&](const char* id) { return stored.has(id) ? stored.get(id).get("health").asFloat() : 0.0; };
  for (const Mob& m : mobs) {
    std::cout << "[ FIGURE   ] " << m.id << ": ";
    if (!stored.has(m.id)) {
      std::cout << "gone\n";
      continue;
    }
    const quorant::Dyn mob = stored.get(m.id);
    std::cout << "health " << health(m.id) << " at " << mob.get("x").asFloat() - column << ", row "
              << -mob.get("y").asFloat() - floor << " over the floor"
              << (burning.isKeyed() && burning.has(m.id) ? ", burning" : "") << "\n";
  }
  // The morning's ticks under open sky, at 1 in 200 a tick: a zombie there burns (burning
  // still, hurt by it, or gone). The draws are the game's own, so either one may be lucky
  // for a while; that neither burned is a fault. The one under the roof never caught fire.
  int burned = 0;
  for (const char* id : {"sunLeft", "sunRight"})
    burned += !stored.has(id) || (burning.isKeyed() && burning.has(id)) || health(id) < 10;
  EXPECT_GE(burned, 1) << "neither zombie in the sun burned";
  EXPECT_TRUE(stored.has("hut")) << "the zombie in the hut burned";
  EXPECT_FALSE(burning.isKeyed() && burning.has("hut"));
  // Five blocks of fall hurt, four do not.
  EXPECT_TRUE(stored.has("fiveUp"));
  EXPECT_LT(health("fiveUp"), 10) << "a five-block fall did not hurt";
  EXPECT_EQ(health("fourUp"), 10) << "a four-block fall hurt";
  // The pig swims: alive, and not lying on the pond's bed.
  ASSERT_TRUE(stored.has("pond"));
  EXPECT_GT(-stored.get("pond").get("y").asFloat(), floor - 2 + 0.5) << "the pig sank to the pond's bed";
}
}  // namespace

namespace {

// A world carried out and back through the menus, the file dialogs answered by the script: a
// created world saved to a file, deleted, loaded from the file (listed, selected, entered); then
// every world saved to a backup, the world deleted again, the backup loaded and restored. In the
// 552 x 414 window: "Save to file" (311, 283), "Delete" (109, 283) with Return for "Delete!",
// "Load from file" (429, 283), "Backup" (444, 351); on the backups page "Save everything" (131,
// 144), "Load everything" (131, 226), "Restore backup" (422, 314), "Back" (458, 370).
TEST_F(Program, AWorldGoesToAFileAndABackupAndComesBackFromBoth) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  runScript("create.txt", createWorldScript("Trip") + "376 quit\n");
  ASSERT_TRUE(std::filesystem::exists(worldFile("Trip"))) << output;

  auto line = [](int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; };
  const std::filesystem::path file = root / "Trip.vlw", backup = root / "all.vlwb",
                              listed = shots / "end-to-end-imported-list.png",
                              entered = shots / "end-to-end-imported-world.png",
                              restored = shots / "end-to-end-restored.png";
  // Each dialog's answer is followed by a wait until its read or write (and a backup's or a
  // restore's frames) has ended, however slow the machine: the clicks after it find it done.
  runScript("file.txt", click(330, 276, 173) + click(340, 311, 283) + line(343, "dialog " + file.string()) +
                            line(344, "wait-idle") + click(350, 109, 283) + line(356, "key Return") +
                            click(360, 429, 283) + line(363, "dialog " + file.string()) + line(364, "wait-idle") +
                            line(370, "shot " + listed.string()) + click(372, 428, 237) + line(375, "wait-world") +
                            line(378, "shot " + entered.string()) + line(380, "quit"));
  ASSERT_TRUE(std::filesystem::exists(file)) << output;
  EXPECT_TRUE(std::filesystem::exists(entered)) << output;
  quorant::Dyn record = quorant::Unserializer::run(settingsText()).get("worldList").get("Trip");
  ASSERT_TRUE(record.isKeyed()) << settingsText();
  EXPECT_EQ(record.get("name").asString(), "Trip");
  EXPECT_TRUE(record.get("fileTimestamp").isNumber());
  EXPECT_TRUE(record.has("date")) << "entered, so dated again";

  runScript("backup.txt", click(330, 276, 173) + click(340, 444, 351) + click(350, 131, 144) +
                              line(353, "dialog " + backup.string()) + line(354, "wait-idle") + click(360, 458, 370) +
                              click(366, 109, 283) + line(370, "key Return") + click(376, 444, 351) +
                              click(384, 131, 226) + line(387, "dialog " + backup.string()) + line(388, "wait-idle") +
                              click(395, 422, 314) + line(398, "wait-idle") + line(405, "shot " + restored.string()) +
                              line(408, "quit"));
  ASSERT_TRUE(std::filesystem::exists(backup)) << output;
  EXPECT_TRUE(std::filesystem::exists(restored)) << output;
  record = quorant::Unserializer::run(settingsText()).get("worldList").get("Trip");
  ASSERT_TRUE(record.isKeyed()) << settingsText() << output;
  EXPECT_FALSE(record.has("date"));
  EXPECT_TRUE(std::filesystem::exists(worldFile("Trip")));
  // The restore's own folders went with it.
  for (const char* folder : {"Worlds.restoring", "Worlds.replaced"})
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "Varnel" / folder)) << folder;
}

// A restore the last run was stopped in while it staged its worlds left the staging folder with
// a staged world in it, and an empty aside folder: the next start removes them (the backup still
// has those worlds) before the world list shows, and the listed world stays as it was.
TEST_F(Program, AStartClearsWhatARestoreCutShortLeft) {
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Kept");
  varnel::BlockData::reset();
  const std::filesystem::path data = root / "data" / "Varnel";
  std::filesystem::create_directories(data / "Worlds.restoring");
  std::filesystem::create_directories(data / "Worlds.replaced");
  std::filesystem::copy_file(worldFile("Kept"), data / "Worlds.restoring" / "Staged");
  const std::string kept = platform::Files::readFile(worldFile("Kept").string());

  start(headless());
  ASSERT_TRUE(waitForLine(RUNNING)) << output;
  std::optional<int> code = terminate();
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  EXPECT_TRUE(saw("Removed Staged of Worlds.restoring, left by a restore that never ended")) << output;
  for (const char* folder : {"Worlds.restoring", "Worlds.replaced"})
    EXPECT_FALSE(std::filesystem::exists(data / folder)) << folder;
  EXPECT_EQ(quorant::Unserializer::run(settingsText()).get("worldList").keys(), std::vector<std::string>{"Kept"});
  EXPECT_EQ(platform::Files::readFile(worldFile("Kept").string()), kept);
}

}  // namespace

namespace {

// A block dug in survival flies out as a drop and is picked up, in the real program through the
// input script: a small flat world of dirt stored with the storage code (the player on it, an
// empty inventory, no settings yet, so the world list is made from the worlds folder), opened
// from the world list; the left button held on the dirt under the player's feet until it breaks
// (the player falls into the hole), and released before the next block goes; the dirt taken into
// the first hotbar slot; a right click on the air cell on the hole's rim puts it there. The shots
// of the drop in flight and of the full slot are kept in test-output to look at.
TEST_F(Program, ADugBlockFliesOutAndIsPickedUpIntoTheHotbar) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Flat");
  ASSERT_TRUE(std::filesystem::exists(worldFile("Flat")));

  // "Play!" (276, 173), "Enter world" (428, 237). The view is centred on the player, 30 pixels a
  // block: the dirt under the feet at (276, 222); once the player is down in the hole, the air
  // cell right of its rim at (306, 162). Dirt by hand takes 40 frames.
  const std::filesystem::path flying = shots / "end-to-end-drop-flying.png",
                              taken = shots / "end-to-end-drop-taken.png",
                              placed = shots / "end-to-end-drop-placed.png";
  std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n348 move 276 222\n" + "350 press 276 222\n";
  // The dirt breaks at frame 390, its drop taken in the frame after.
  play += "390 shot " + flying.string() + "\n402 release 276 222\n404 shot " + taken.string() +
          "\n410 move 306 162\n412 press 306 162 right\n" + "414 release 306 162 right\n418 shot " + placed.string() +
          "\n420 quit\n";
  runScript("dig.txt", play);
  EXPECT_TRUE(std::filesystem::exists(flying) && std::filesystem::exists(taken) && std::filesystem::exists(placed))
      << output;

  const quorant::Dyn save =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Flat").string())).get("data");
  varnel::World now;
  now.worldData = save;
  now.loadScene();
  EXPECT_EQ(now.getFG(20, 9), "air") << output;
  EXPECT_EQ(now.getFG(21, 10), "dt") << "put back on the rim";
  EXPECT_NEAR(now.worldY, -9, 0.1) << "down in the hole";
  EXPECT_EQ(now.drops.size(), 0u) << "taken";
  for (int32_t slot = 0; slot < 45; ++slot) EXPECT_EQ(now.getInventoryItemCount(slot), 0) << slot;
  varnel::BlockData::reset();
}

// The inventory screen through the script on an Xvfb window: a created world given 8 logs in the
// first slot and 5 cobblestone in the eleventh, reopened; the inventory key opens the screen
// (shot); the cobblestone moves one slot right; the logs go into the crafting grid, which offers
// 4 planks (shot); the planks go to the second slot and the 7 logs left back to the first
// (shot); the window grows to 1104 x 828 (shot); the key closes the screen and the script quits.
// In the 552 x 414 scene the slots sit at "i1" (140, 332), "i2" (174, 332), "i11" (174, 189),
// "i12" (208, 189), "c1" (304, 88) and "output" (381, 105).
TEST_F(Program, TheInventoryScreenMovesAndCraftsWhatTheWorldStores) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"open", "grid", "back", "large"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-inventory-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Bag", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Bag"))) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Bag").string()));
  auto stack = [](const char* type, int32_t count) {
    return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), quorant::Dyn(0), quorant::Dyn::record()});
  };
  quorant::Dyn list = file.get("data").get("inventoryList");
  for (int32_t i = 0; i < 45; ++i) list.set(i, quorant::Dyn());
  list.set(0, stack("wd", 8));
  list.set(10, stack("cs", 5));
  platform::Files::writeFileAtomic(worldFile("Bag").string(), quorant::Serializer::run(file));

  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n350 move 300 250\n" + "352 key e\n358 shot " +
      shot[0].string() + "\n" + click(360, 174, 189) + click(366, 208, 189) + click(372, 140, 332) +
      click(378, 304, 88) + "384 move 300 250\n" + "386 shot " + shot[1].string() + "\n" + click(388, 381, 105) +
      click(394, 174, 332) + click(400, 304, 88) + click(406, 140, 332) + "412 move 300 250\n414 shot " +
      shot[2].string() + "\n416 resize 1104 828\n426 shot " + shot[3].string() + "\n428 key e\n434 quit\n";
  code = runScript("play.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn after =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Bag").string())).get("data").get("inventoryList");
  auto slotText = [&](int32_t i) {
    const quorant::Dyn v = after.get(i);
    if (!v.isArray() || v.get(1).asInt() <= 0 || v.get(0).asString() == "air") return std::string("-");
    return v.get(0).asString() + " " + std::to_string(v.get(1).asInt());
  };
  EXPECT_EQ(slotText(0), "wd 7");
  EXPECT_EQ(slotText(1), "wp 4");
  EXPECT_EQ(slotText(10), "-");
  EXPECT_EQ(slotText(11), "cs 5");
}

// Potions in the inventory screen through the script on an Xvfb window: a created world given two
// swiftness potions, a splash healing potion, paper, lapis, bone meal and an ink sac, reopened;
// the inventory shows the tinted bottles with the tooltip of the one under the pointer (shot); the
// four colours go into the 2 x 2 grid, which offers a party hat (shot); the hat goes onto the cap
// slot "a1" (155, 100) (shot); the screen closes and a swiftness potion is drunk. The grid's cells
// sit at "c1" (306, 88), "c2" (340, 88), "c3" (306, 122), "c4" (340, 122).
TEST_F(Program, PotionsShowTheirColoursAndADrunkOneGivesItsEffect) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"tooltip", "hat", "worn"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-potions-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Brew", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Brew"))) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Brew").string()));
  auto stack = [](const char* type, int32_t count, quorant::Dyn extras = quorant::Dyn::record()) {
    return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), quorant::Dyn(0), extras});
  };
  quorant::Dyn list = file.get("data").get("inventoryList");
  for (int32_t i = 0; i < 45; ++i) list.set(i, quorant::Dyn());
  list.set(0, stack("potion", 2, quorant::Dyn::record({{"type", quorant::Dyn("swiftness")}})));
  list.set(1, stack("potion", 1,
                    quorant::Dyn::record({{"type", quorant::Dyn("healing")}, {"category", quorant::Dyn("splash")}})));
  list.set(2, stack("paper", 1));
  list.set(3, stack("ll", 1));
  list.set(4, stack("bonem", 1));
  list.set(5, stack("ink", 1));
  platform::Files::writeFileAtomic(worldFile("Brew").string(), quorant::Serializer::run(file));

  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n350 move 300 250\n" +
      "352 key e\n356 move 140 332\n362 shot " + shot[0].string() + "\n" + click(364, 208, 332) + click(368, 306, 88) +
      click(372, 242, 332) + click(376, 340, 88) + click(380, 276, 332) + click(384, 306, 122) + click(388, 310, 332) +
      click(392, 340, 122) + "396 move 300 250\n398 shot " + shot[1].string() + "\n" + click(400, 383, 105) +
      click(404, 155, 100) + "408 move 300 250\n410 shot " + shot[2].string() +
      "\n412 key e\n420 move 450 60\n422 press 450 60 right\n500 release 450 60 right\n" + "510 quit\n";
  code = runScript("play.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn data =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Brew").string())).get("data");
  EXPECT_EQ(data.get("armors").get(0).get(0).asString(), "PartyCap") << data.get("armors").toString();
  EXPECT_TRUE(data.get("effects").has("speed")) << data.get("effects").toString();
  EXPECT_EQ(data.get("inventoryList").get(0).get(1).asInt(), 1) << "one potion drunk";
}

// The creative item library through the script on an Xvfb window: a created world set to the
// creative game mode and reopened; the inventory key opens the library (shot); the Brewing tab
// (343, 80) with its tinted bottles (shot); "Tools and Armor" (207, 80); the diamond pickaxe at
// "p5" (276, 113) onto the first hotbar slot; "s" opens the search and "word" completes it: the
// swords (shot); the search tab (398, 65) closes it; "Next page" (shot); "switch" (300, 40) to the
// survival inventory and back (shot); the window grows to 1104 x 828 (shot); the key closes it.
TEST_F(Program, TheCreativeLibraryPagesSearchesAndGivesItems) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"open", "brewing", "swords", "next", "back", "large"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-library-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Library", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Library"))) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Library").string()));
  file.get("data").set("gamemode", quorant::Dyn(1));
  quorant::Dyn list = file.get("data").get("inventoryList");
  for (int32_t i = 0; i < 45; ++i) list.set(i, quorant::Dyn());
  platform::Files::writeFileAtomic(worldFile("Library").string(), quorant::Serializer::run(file));

  auto pressAt = [](int f, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(f) + " move" + at + std::to_string(f + 2) + " press" + at + std::to_string(f + 4) +
           " release" + at;
  };
  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n350 move 300 250\n" + "352 key e\n358 shot " +
      shot[0].string() + "\n" + pressAt(360, 343, 80) + "368 shot " + shot[1].string() + "\n" + pressAt(370, 207, 80) +
      click(376, 276, 113) + click(380, 140, 332) + "384 key s\n386 text word\n390 shot " + shot[2].string() + "\n" +
      pressAt(392, 400, 70) + click(398, 360, 285) + "402 move 300 250\n404 shot " + shot[3].string() + "\n" +
      click(406, 300, 40) + click(412, 300, 40) + "416 move 300 250\n418 shot " + shot[4].string() +
      "\n420 resize 1104 828\n430 shot " + shot[5].string() + "\n432 key e\n438 quit\n";
  code = runScript("play.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn data =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Library").string())).get("data");
  EXPECT_EQ(data.get("gamemode").asInt(), 1);
  EXPECT_EQ(data.get("inventoryList").get(0).get(0).asString(), "DiamondPickaxe")
      << data.get("inventoryList").get(0).toString();
}

// Generated dirt under the open sky wears its grass from its own first frame, which runs the
// light test at once: the created world (a seed that starts the player on open grassland, not in
// a desert, whose sand holds no dirt under the sky) shows its ground green in the first played
// frame, and still green ten frames later.
TEST_F(Program, GeneratedGroundTurnsGreenInTheFirstFrames) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path first = shots / "end-to-end-ground-first-frame.png",
                              later = shots / "end-to-end-ground-later.png";
  const int played = 373 + SEED_FRAMES;
  auto line = [](int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; };
  runScript("grass.txt", createWorldScript("Grass", std::nullopt, "", "", "1") +
                             line(played, "shot " + first.string()) + line(played + 10, "shot " + later.string()) +
                             line(played + 12, "quit"));
  ASSERT_TRUE(std::filesystem::exists(first)) << output;
  ASSERT_TRUE(std::filesystem::exists(later)) << output;
  // Pixels clearly green, in the lower half of the window (the ground round the player).
  auto green = [](const std::filesystem::path& path) {
    const platform::PngImage image = decodeShot(path);
    int n = 0;
    for (size_t y = image.height / 2; y < static_cast<size_t>(image.height); ++y)
      for (size_t x = 0; x < static_cast<size_t>(image.width); ++x) {
        const uint8_t* p = &image.pixels[(y * static_cast<size_t>(image.width) + x) * 4];
        n += p[1] > p[0] + 30 && p[1] > p[2] + 30;
      }
    return n;
  };
  const int before = green(first);
  const int after = green(later);
  std::cout << "[ FIGURE   ] green ground pixels: " << before << " in the first frame, " << after << " ten later\n";
  EXPECT_GT(before, 500) << "the ground is bare in the first played frame";
  EXPECT_GT(after, 500) << "the grass is gone ten frames later";
}

// The kinds with drawings of their own, in a world as a player meets them, through the input
// script: a world created through the menus (seed 4711) and left; its store given one mob of
// each kind in a row over the spawn point, by day (a pigman with its sword, an enderman with a
// block); opened again and shot for a person to look at.
TEST_F(Program, EveryDrawnKindStandsNearTheSpawnOfAStoredWorld) {
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const int played = 373 + SEED_FRAMES;
  runScript("create.txt", createWorldScript("Mobs", std::nullopt, "", "", "4711") + std::to_string(played + 3) +
                              " key Escape\n" + click(played + 7, 276, 310) + std::to_string(played + 13) + " quit\n");
  quorant::Dyn worlds = quorant::Unserializer::run(settingsText()).get("worldList");
  ASSERT_EQ(worlds.keys().size(), 1u) << settingsText();
  const std::filesystem::path file = worldFile(worlds.keys()[0]);
  quorant::Dyn stored = quorant::Unserializer::run(platform::Files::readFile(file.string()));
  quorant::Dyn data = stored.get("data");
  std::string mobsKey;
  for (int scene = 0; scene < 10 && mobsKey.empty(); ++scene)
    if (data.has("mobs" + std::to_string(scene))) mobsKey = "mobs" + std::to_string(scene);
  ASSERT_FALSE(mobsKey.empty()) << "the store holds the scene's mobs";
  const quorant::Dyn spawn = data.get("spawnPoint1");
  const double spawnX = spawn.get(0).asFloat(), spawnY = spawn.get(1).asFloat();
  const char* const kinds[] = {"pig",   "cow",   "sheep",     "chicken",  "skeleton",
                               "slime", "ghast", "nethereye", "enderman", "zombiepigman"};
  quorant::Dyn mobs = data.get(mobsKey);
  const auto item = [](const char* type) {
    return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()});
  };
  for (int i = 0; i < 10; ++i) {
    const std::string kind = kinds[i];
    const std::string id = "shown" + std::to_string(i);
    const double up = kind == "ghast" ? 5 : kind == "nethereye" ? 2 : 0.5;
    quorant::Dyn mob = varnel::Entity_Mob::newMobRecord(quorant::Dyn(kind), quorant::Dyn(id), quorant::Dyn(1),
                                                        quorant::Dyn(""), quorant::Dyn(spawnX - 8 + 1.7 * i),
                                                        quorant::Dyn(spawnY - up), quorant::Dyn(20));
    if (kind == "enderman") mob.set("handItems", quorant::Dyn::array({item("dt")}));
    if (kind == "zombiepigman") mob.set("handItems", quorant::Dyn::array({item("GoldSword")}));
    if (kind == "slime") mob.set("size", quorant::Dyn(2));
    if (kind == "sheep") mob.set("color", quorant::Dyn("white"));
    mobs.set(id, mob);
  }
  platform::Files::writeFileAtomic(file.string(), quorant::Serializer::run(stored));

  const std::filesystem::path shot = shots / "mob-kinds-e2e.png";
  runScript("open.txt",
            click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n370 shot " + shot.string() + "\n372 quit\n");
  const platform::PngImage image = decodeShot(shot);
  EXPECT_EQ(image.width, 552);
  EXPECT_EQ(image.height, 414);
}

}  // namespace

namespace {

// A night fight, end to end on an Xvfb window: a world created through the menus, set to night in
// its store and played until a hostile mob spawns of itself 15 to 60 blocks off (not an enderman,
// which teleports when hit); then, with the storage code, a flat stone floor laid round it, the
// player put beside it with a diamond sword in hand and a lit TNT (its fuse counted to 150 of
// 200) 7 blocks off on the player's other side; the left button held on the mob until it dies.
// After the quit the store holds no record of the mob, its loot and experience (lying or taken),
// and air where most of the floor round the TNT stood. The shots of the mob, the crater and the
// death are kept in test-output to look at.
TEST_F(Program, ANightSpawnIsKilledWithASwordBesideABlast) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  using quorant::Dyn;

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Night", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Night"))) << output;
  auto readFile = [&] { return quorant::Unserializer::run(platform::Files::readFile(worldFile("Night").string())); };
  auto writeFile = [&](const Dyn& file) {
    platform::Files::writeFileAtomic(worldFile("Night").string(), quorant::Serializer::run(file));
  };
  const std::string enter = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";

  // Night, played until a hostile mob has spawned in reach of the spawning ring.
  std::string mobId, kind;
  for (int round = 0; round < 4 && mobId.empty(); ++round) {
    Dyn file = readFile();
    Dyn data = file.get("data");
    data.set("tim", Dyn(56));
    if (data.get("difficulty").toString() == "peaceful") data.set("difficulty", Dyn("normal"));
    writeFile(file);
    // 1,300 frames of a night full of mobs, each one ticked: slow under the sanitizers.
    code = runScript("night.txt", enter + "1300 quit\n", o, {}, 3 * DEADLINE_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
    data = readFile().get("data");
    const double px = data.get("worldX").asFloat();
    const Dyn mobs = data.get("mobs1");
    if (!mobs.isKeyed()) continue;
    for (const std::string& id : mobs.keys()) {
      const Dyn mob = mobs.get(id);
      const std::string type = mob.get("type").toString();
      const double off = std::fabs(mob.get("x").asFloat() - px);
      if ((type == "zombie" || type == "skeleton" || type == "spider" || type == "creeper") && off >= 15 && off <= 60) {
        mobId = id;
        kind = type;
        break;
      }
    }
  }
  ASSERT_FALSE(mobId.empty()) << "no hostile mob spawned in four nights";
  std::cout << "[ FIGURE   ] a " << kind << " spawned (" << mobId << ")\n";

  // The fight's ground: a floor of stone five deep, air six high, from beyond the TNT to beyond
  // the mob; the player 1.5 blocks on one side of the mob, the TNT 7 on the other.
  Dyn file = readFile();
  Dyn data = file.get("data");
  Dyn mob = data.get("mobs1").get(mobId);
  const int32_t column = static_cast<int32_t>(std::floor(mob.get("x").asFloat()));
  const int32_t row = static_cast<int32_t>(std::lround(-mob.get("y").asFloat()));
  ASSERT_GE(row, 6);
  Dyn grid = data.get("scene1");
  ASSERT_TRUE(grid.isArray());
  const int32_t width = static_cast<int32_t>(grid.size());
  const int32_t side = column - 16 >= 0 ? 1 : -1;  // the mob right of the player, or left near the edge
  ASSERT_LT(column + 16, width);
  const double playerX = column + 0.5 - side * 1.5;
  const int32_t tntColumn = static_cast<int32_t>(std::floor(playerX - side * 7));
  auto setCell = [&](int32_t x, int32_t y, const Dyn& id) {
    Dyn cells = grid.get(x);
    if (!cells.isArray()) {
      cells = Dyn::array();
      grid.set(x, cells);
    }
    std::vector<Dyn>& list = cells.items();
    if (list.size() <= static_cast<size_t>(y)) list.resize(static_cast<size_t>(y) + 1);
    list[static_cast<size_t>(y)] = id;
  };
  // Walled and roofed: the spot may lie under the sea, whose water would run in. The roof two
  // cells up, just over the player's head: a mob that leaps at the player (a spider) cannot rise
  // out from under the held pointer.
  const int32_t left = std::min(column, tntColumn) - 5, right = std::max(column, tntColumn) + 5;
  for (int32_t x = left - 1; x <= right + 1; ++x) {
    const bool wall = x < left || x > right;
    for (int32_t y = row - 5; y <= row + 6; ++y) setCell(x, y, wall || y < row || y > row + 1 ? Dyn("r") : Dyn());
  }
  // A wall at the mob's back: a struck mob is thrown back, out from under the held pointer.
  for (int32_t y = row; y <= row + 5; ++y) setCell(column + side, y, Dyn("r"));
  // Seen in the shots: the spot may lie deep, where the overlay is black at night.
  if (!data.get("effects").isKeyed()) data.set("effects", Dyn::record());
  data.get("effects").set("nightvision", varnel::EffectRecord::make(100000, 1, false, false, 1));
  mob.set("x", Dyn(column + 0.5));
  mob.set("y", Dyn(-row));
  data.set("worldX", Dyn(playerX));
  data.set("worldY", Dyn(-row));
  data.set("tim", Dyn(56));
  Dyn list = data.get("inventoryList");
  for (int32_t i = 0; i < 45; ++i) list.set(i, Dyn());
  list.set(0, Dyn::array({Dyn("DiamondSword"), Dyn(1), Dyn(0), Dyn::record()}));
  data.set("selectedInventoryItem", Dyn(0));
  const int32_t number = data.get("fallingBlockNum").asInt() + 1;
  data.set("fallingBlockNum", Dyn(number));
  if (!data.get("fallingBlocks1").isKeyed()) data.set("fallingBlocks1", Dyn::map());
  data.get("fallingBlocks1")
      .set(std::to_string(number), Dyn::array({Dyn(number), Dyn("TNT"), Dyn(tntColumn + 0.5), Dyn(-row - 0.5), Dyn(0),
                                               Dyn(0), Dyn(10), Dyn(true)}));
  if (!data.get("playingTNT1").isKeyed()) data.set("playingTNT1", Dyn::map());
  data.get("playingTNT1").set("fallingBlock" + std::to_string(number), Dyn(150));
  const int32_t experience = data.get("experience").asInt();
  writeFile(file);

  // The pointer on the mob's body (the view centred on the player, 30 pixels a block), the button
  // held; the TNT goes off about 50 frames in; three hits kill, the body lies 60 frames.
  const char* names[] = {"mob", "hit", "crater", "dying", "later", "gone"};
  const int frames[] = {348, 372, 398, 420, 440, 520};
  std::vector<std::filesystem::path> shot;
  std::string play = enter;
  const std::string at = " " + std::to_string(276 + side * 45) + " 177\n";
  play += "345 move" + at;
  for (size_t i = 0; i < std::size(names); ++i) {
    shot.push_back(shots / (std::string("end-to-end-night-") + names[i] + ".png"));
    std::filesystem::remove(shot.back());
    play += std::to_string(frames[i]) + " shot " + shot.back().string() + "\n";
    if (i == 0) play += "350 press" + at;
    if (i == 4) play += "470 release" + at;
  }
  play += "530 quit\n";
  code = runScript("fight.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const Dyn after = readFile().get("data");
  EXPECT_FALSE(after.get("mobs1").isKeyed() && after.get("mobs1").has(mobId)) << "the dead " << kind << " is stored";
  // Its experience: an orb lying, or taken into the player's.
  const Dyn orbs = after.get("xpOrbs1");
  EXPECT_TRUE((orbs.isKeyed() && orbs.size() > 0) || after.get("experience").asInt() > experience)
      << "no experience from the kill";
  // Its loot: lying, or taken into the inventory; a zombie, a spider and a creeper each leave at
  // least one of their own.
  const std::map<std::string, std::set<std::string>> own = {{"zombie", {"rf", "ii", "carrot", "potato"}},
                                                            {"spider", {"fiber", "se"}},
                                                            {"creeper", {"gp"}},
                                                            {"skeleton", {"bone", "arrow"}}};
  std::vector<std::string> loot;
  auto counted = [&](const std::string& type) {
    if (own.at(kind).count(type)) loot.push_back(type);
  };
  if (const Dyn drops = after.get("drops1"); drops.isKeyed())
    for (const std::string& id : drops.keys()) counted(drops.get(id).get(2).toString());
  for (int32_t i = 0; i < 45; ++i)
    if (const Dyn item = after.get("inventoryList").get(i); item.isArray()) counted(item.get(0).toString());
  std::cout << "[ FIGURE   ] the " << kind << "'s loot:";
  for (const std::string& type : loot) std::cout << " " << type;
  std::cout << "\n";
  if (kind != "skeleton") {
    EXPECT_FALSE(loot.empty()) << "no loot from the " << kind;
  }
  // The TNT is spent, and most of the floor within its reach is air (a cell stands by a draw of 1 in 4).
  EXPECT_FALSE(after.get("fallingBlocks1").isKeyed() && after.get("fallingBlocks1").has(std::to_string(number)));
  EXPECT_FALSE(after.get("playingTNT1").isKeyed() &&
               after.get("playingTNT1").has("fallingBlock" + std::to_string(number)));
  const Dyn scene = after.get("scene1");
  int blown = 0;
  for (int32_t x = tntColumn - 3; x <= tntColumn + 3; ++x)
    for (int32_t y = row - 3; y < row; ++y) blown += scene.get(x).get(y).isNull();
  std::cout << "[ FIGURE   ] " << blown << " of 21 floor cells round the TNT blown away\n";
  EXPECT_GE(blown, 8);
  // Out of its reach the floor stands.
  for (int32_t x : {tntColumn - 5, tntColumn + 5}) EXPECT_EQ(scene.get(x).get(row - 1).toString(), "r") << x;
}

// The settings screen through the script on an Xvfb window: the title page's "Settings/Skins"
// (154, 231) shows the options page (shot), "Controls" (380, 120), "Jump" (301, 162) waits for a
// key (shot), J binds it, "Back to menu" (140, 372) saves: the settings file binds "up" to J.
// Started again the key bindings page shows it (shot), and the quit's save keeps it. Last, in a
// created world: Escape, "Options" (250, 250) and the quality list open (shot).
TEST_F(Program, TheSettingsScreenBindsAKeyThatTheNextRunKeeps) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto line = [](int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; };
  auto shot = [&](int f, const char* file) { return line(f, "shot " + (shots / file).string()); };
  auto upBinding = [&] {
    return quorant::Unserializer::run(settingsText()).get("keyBindings").get("up").get("id").asInt();
  };

  std::optional<int> code =
      runScript("bind.txt",
                click(330, 154, 231) + shot(338, "settings-options-over-title.png") + click(340, 380, 120) +
                    click(346, 301, 162) + line(350, "move 520 390") + shot(366, "settings-keys-row-waiting.png") +
                    line(368, "key j") + click(372, 140, 372) + line(378, "quit"),
                o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  EXPECT_EQ(upBinding(), 74) << settingsText();

  code = runScript(
      "again.txt",
      click(330, 154, 231) + click(340, 380, 120) + shot(346, "settings-keys-next-run.png") + line(348, "quit"), o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  EXPECT_EQ(upBinding(), 74) << "read at start-up and saved again as it was";

  const int played = 373 + SEED_FRAMES;
  code = runScript("paused.txt",
                   createWorldScript("Options", std::nullopt, "", "", "4711") + line(played + 4, "key Escape") +
                       click(played + 8, 250, 250) + click(played + 14, 400, 286) +
                       shot(played + 20, "settings-options-over-world.png") + line(played + 22, "quit"),
                   o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;

  // The options page's panel darkens the title page's backdrop under it.
  const platform::PngImage options = decodeShot(shots / "settings-options-over-title.png");
  ASSERT_EQ(options.width, 552);
  auto brightness = [&](int x, int y) {
    const uint8_t* p = &options.pixels[(static_cast<size_t>(y) * 552 + x) * 4];
    return p[0] + p[1] + p[2];
  };
  EXPECT_LT(brightness(62, 178), brightness(62, 165) - 30) << "inside the large box, and just above it";
}

}  // namespace
