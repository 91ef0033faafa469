// The world list and the create page on the fake platform (50 fps, scripted random source and
// wall clock, the worlds' storage in the test's folder): the order and labels of the list, what
// an empty list and one world show, "Minigames", "Load from file", entering a world with the
// version question, "Invalid World", deleting, the create form and its cases, and the step
// order of the three world starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "platform/Files.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/WidgetFixture.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Console.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using quorant::Point;
using varnel::GlobalSave;
using varnel::Menu_Main;
namespace fs = std::filesystem;

constexpr double NOW = 1765000000000.0;

// Clicks are at scene points: X0 and Y0 of the pages' centred area on the 552 x 414 scene are 0.
class MenuWorldsTest : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    varnel_test::loadMenuPictures();
    quorant::WallClock::setSource([] { return NOW; });
    app->mainMenu = std::make_unique<Menu_Main>(app->scene, app.get());
    menu = app->mainMenu.get();
    app->game.reset();
    varnel::ScavengerManager::closeSocketProbe = [this](bool) { steps.push_back("closeSocket"); };
    GlobalSave::worldList = Dyn::map();
    pointer(5, 5);
    frame();
  }

  void showList() {
    menu->gotoAndStop(2);
    frame();
  }
  static Dyn record(const char* name, std::optional<double> date = std::nullopt, const char* data = nullptr) {
    Dyn r = Dyn::map({{"name", name}, {"version", "1.31.1"}, {"data", data ? data : name}});
    if (date) r.set("date", *date);
    return r;
  }
  // The ids of the cached texts that the menu drew in one frame of its own.
  std::set<std::string> drawnTexts() {
    std::set<std::string> out = varnel_test::drawnMenuTexts(*app->scene, *menu);
    frame();
    return out;
  }
  static uint32_t textColor(const std::string& id) { return varnel_test::cachedTextColor(id); }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }
  std::string dialogTitle() { return dialog().visible ? dialog().dialogData->titleText : ""; }
  fs::path worldFile(const std::string& id) const { return dir / "Worlds" / id; }
  // A stored world under the id, as the game saves one: stone up to row 9 of 40 columns.
  void storeWorld(const std::string& id) {
    varnel_test::storeStoneWorld(id);
    ASSERT_TRUE(fs::exists(worldFile(id)));
  }
  // The world files of the folder, by name.
  std::set<std::string> worldFiles() const {
    std::set<std::string> out;
    if (fs::exists(dir / "Worlds"))
      for (const auto& e : fs::directory_iterator(dir / "Worlds")) out.insert(e.path().filename().string());
    return out;
  }
  // Runs frames until the open world screen has played one (generation done), at most `limit`.
  void playUntilGenerated(int limit = 3000) {
    for (int i = 0; i < limit && app->game && (app->game->worldGen.making || app->game->worldGen.generatingWorld != 0); ++i) frame();
    ASSERT_TRUE(app->game && !app->game->worldGen.making && app->game->worldGen.generatingWorld == 0);
  }
  void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    platform::Files::writeFileAtomic(path.string(), text);
  }
  Dyn savedWorldList() {
    return quorant::Unserializer::run(platform::Files::readFile((dir / "Varnel").string())).get("worldList");
  }
  // The menu's steps of a world start, with the connection's closing, from now on.
  void recordMenuSteps() {
    steps.clear();
    Menu_Main::stepProbe = [this](std::string_view s) { steps.emplace_back(s); };
  }

  Menu_Main* menu = nullptr;
};

// --- the list ---

TEST_F(MenuWorldsTest, ListsDatedWorldsNewestFirstThenTheRestInTheSettingsOrderWithTheirSeeds) {
  GlobalSave::worldList = Dyn::map({{"a", record("A", 100)},
                                    {"none1", record("None1")},
                                    {"c", record("C", 300)},
                                    {"nan", record("NaN", std::nan(""))},
                                    {"b", record("B", 200)},
                                    {"tie", record("Tie", 300)},
                                    {"text", Dyn::map({{"name", "Text"}, {"date", "400"}, {"seed", 12}})}});
  menu->worldToSelect = "tie";
  showList();
  EXPECT_EQ(menu->worldListStrings,
            (Strings{"C", "Tie", "B", "A", "None1", "NaN", "Text (Seed 12)"}));
  EXPECT_EQ(menu->orderedWorldList[1].id, "tie");
  EXPECT_EQ(menu->selectedWorldListIndex, 1);
  // The selection wish holds for every later rebuild while the world is listed.
  menu->gotoAndStop(1);
  menu->selectedWorldListIndex = 4;
  menu->backToWorldList();
  EXPECT_EQ(menu->selectedWorldListIndex, 1);
  GlobalSave::worldList.remove("tie");
  menu->updateWorldList();
  EXPECT_EQ(menu->selectedWorldListIndex, 0);

  // Equal dates answer 1 both ways; two worlds without dates 0.
  Menu_Main::WorldListEntry x{record("X", 5), "x"}, y{record("Y", 5), "y"}, n{record("N"), "n"};
  EXPECT_EQ(Menu_Main::sortWorlds(x, y), 1);
  EXPECT_EQ(Menu_Main::sortWorlds(y, x), 1);
  EXPECT_EQ(Menu_Main::sortWorlds(x, n), -1);
  EXPECT_EQ(Menu_Main::sortWorlds(n, x), 1);
  EXPECT_EQ(Menu_Main::sortWorlds(n, n), 0);

  // The two worlds of the page's own example: the one played last first and selected.
  GlobalSave::worldList = Dyn::map({{"alpha", record("Alpha", 1)}, {"beta", record("Beta", 2)}});
  GlobalSave::worldList.get("alpha").set("seed", "12");
  menu->worldToSelect = "";
  menu->updateWorldList();
  EXPECT_EQ(menu->worldListStrings, (Strings{"Beta", "Alpha (Seed 12)"}));
  EXPECT_EQ(menu->selectedWorldListIndex, 0);
}

TEST_F(MenuWorldsTest, AnEmptyListShowsThePromptAndNoWorldActionsOneWorldShowsThemAll) {
  showList();
  std::set<std::string> drawn = drawnTexts();
  for (const char* id : {"worldListPrompt", "worldsEnter", "worldsLoadFromFile", "worldsBackups", "worldsBack",
                         "worldsCreateWorld", "minigames"})
    EXPECT_TRUE(drawn.count(id)) << id;
  EXPECT_FALSE(drawn.count("worldsDeleteIntent"));
  EXPECT_FALSE(drawn.count("worldsSaveToFile"));
  EXPECT_EQ(textColor("worldsEnter"), 0xFF777777u);
  EXPECT_EQ(textColor("worldListPrompt"), 0xFF333333u);
  click(Point(369 + 50, 220 + 10));  // "Enter world", greyed
  click(Point(65 + 100, 225 + 10));  // the list, disabled
  EXPECT_FALSE(dialog().visible);
  EXPECT_FALSE(app->game);
  EXPECT_FALSE(varnel::UI::currentDropdown && varnel::UI::currentDropdown->open);

  GlobalSave::worldList.set("one", record("One", 1));
  showList();
  drawn = drawnTexts();
  EXPECT_FALSE(drawn.count("worldListPrompt"));
  EXPECT_TRUE(drawn.count("worldsDeleteIntent"));
  EXPECT_TRUE(drawn.count("worldsSaveToFile"));
  EXPECT_EQ(textColor("worldsEnter"), 0xFFFFFFFFu);

  // Deleting the only world leaves the empty page.
  click(Point(70 + 30, 270 + 10));
  ASSERT_EQ(dialogTitle(), "Delete Save");
  dialog().dialogData->buttonAffirmAction();
  dialog().close();
  frame();
  drawn = drawnTexts();
  EXPECT_TRUE(drawn.count("worldListPrompt"));
  EXPECT_FALSE(drawn.count("worldsDeleteIntent"));
  EXPECT_EQ(textColor("worldsEnter"), 0xFF777777u);
}

TEST_F(MenuWorldsTest, MinigamesClosesOnAnyPressOutsideItsEntryAndItsEntryOpensTheScavengerHunt) {
  showList();
  const Point minigames(310 + 40, 140 + 10), entry(236 + 100, 174 + 15), elsewhere(20, 20);
  click(minigames);
  EXPECT_TRUE(menu->gameTypeDropdownOpen);
  frame();
  EXPECT_EQ(textColor("minigames"), 0xFFBBBBBBu);
  // A press elsewhere closes it in the press frame; so does a press on "Minigames" itself.
  for (const Point& p : {elsewhere, minigames}) {
    pointer(p.x, p.y);
    frame();
    platform->mouseDown(p.x, p.y);
    frame();
    EXPECT_FALSE(menu->gameTypeDropdownOpen);
    platform->mouseUp(p.x, p.y);
    frame();
    if (!menu->gameTypeDropdownOpen) click(minigames);
    ASSERT_TRUE(menu->gameTypeDropdownOpen);
  }
  click(entry);
  EXPECT_FALSE(menu->gameTypeDropdownOpen);
  EXPECT_EQ(menu->currentFrame, 8);
  EXPECT_EQ(menu->scavengerFrame, varnel::ScavengerFrames::LOBBY);
}

TEST_F(MenuWorldsTest, LoadFromFileOpensFromTheReleaseOnItAndNotWhenDraggedOff) {
  showList();
  recordMenuSteps();
  const Point load(369 + 50, 270 + 10);
  pointer(load.x, load.y);
  frame();
  platform->mouseDown(load.x, load.y);
  frame();
  EXPECT_TRUE(app->callOnMouseUp.count("worldsLoadFromFile"));
  platform->mouseUp(load.x, load.y);
  EXPECT_EQ(steps, Strings{"loadFile"});
  frame();
  EXPECT_TRUE(app->callOnMouseUp.empty());

  steps.clear();
  platform->mouseDown(load.x, load.y);
  frame();
  pointer(20, 20);
  frame();
  EXPECT_FALSE(app->callOnMouseUp.count("worldsLoadFromFile"));
  platform->mouseUp(20, 20);
  frame();
  EXPECT_EQ(steps, Strings{});
}

// --- entering ---

TEST_F(MenuWorldsTest, OlderAndCurrentVersionsOpenAtOnceNewerOnesAskFirst) {
  storeWorld("w");
  struct Case {
    std::optional<const char*> version;
    bool asks;
  };
  const std::vector<Case> cases = {{"1.31.1", false}, {"1.30", false}, {"1.2", false}, {"2.0", false},
                                   {std::nullopt, false}, {"1.31.2", true}, {"1.32", true}, {"2.148", true},
                                   {"3.0", true}};
  for (const Case& c : cases) {
    const std::string label = c.version ? *c.version : "none";
    Dyn r = Dyn::map({{"name", "W"}, {"data", "w"}, {"date", 5.0}});
    if (c.version) r.set("version", *c.version);
    GlobalSave::worldList = Dyn::map({{"w", r}});
    app->set_frame("menu");
    app->game.reset();
    dialog().close();
    menu->currentFrame = 2;
    menu->updateWorldList();
    menu->enterSelectedWorld();
    EXPECT_EQ(dialogTitle(), c.asks ? "You're From the Future??" : "") << label;
    EXPECT_EQ(static_cast<bool>(app->game), !c.asks) << label;
    if (c.asks) {
      EXPECT_EQ(dialog().dialogData->buttonAffirmText, "Open Anyway");
      EXPECT_EQ(dialog().dialogData->buttonDenyText, "Cancel");
      EXPECT_EQ(r.get("version").asString(), *c.version) << "nothing changes before the answer";
      dialog().dialogData->buttonAffirmAction();
      ASSERT_TRUE(app->game) << label;
    }
    EXPECT_EQ(app->frame, "game") << label;
    EXPECT_EQ(menu->currentFrame, 1) << label;
    EXPECT_EQ(r.get("version").asString(), "1.31.1") << label;
    EXPECT_EQ(r.get("date").asFloat(), NOW) << label;
    EXPECT_EQ(savedWorldList().get("w").get("version").asString(), "1.31.1") << label;
  }
}

TEST_F(MenuWorldsTest, AWorldThatDoesNotLoadShowsInvalidWorldAndStaysListed) {
  writeFile(worldFile("garbage"), "not a storage file \x01\x02");
  const std::string garbage = platform::Files::readFile(worldFile("garbage").string());
  struct Case {
    const char* data;
  };
  // No file (none is written), an unreadable file, a name that is no file name.
  for (const Case& c : {Case{"new"}, Case{"garbage"}, Case{"../Varnel"}}) {
    GlobalSave::worldList = Dyn::map({{"x", record("X", 1, c.data)}});
    dialog().close();
    showList();
    click(Point(369 + 50, 220 + 10));
    EXPECT_EQ(dialogTitle(), "Invalid World") << c.data;
    EXPECT_EQ(dialog().dialogData->bodyText,
              "Sorry, that world cannot be loaded. The world format appears to be invalid.");
    EXPECT_EQ(dialog().dialogData->buttonAffirmText, "Okay");
    EXPECT_EQ(dialog().dialogData->buttonDenyText, "");
    EXPECT_FALSE(app->game);
    EXPECT_EQ(menu->currentFrame, 2);
    EXPECT_EQ(menu->worldListStrings.size(), 1u);
  }
  EXPECT_EQ(platform::Files::readFile(worldFile("garbage").string()), garbage);
  // Nothing was made for the record without a file: it is refused again, never a void.
  EXPECT_EQ(worldFiles(), std::set<std::string>{"garbage"});
  dialog().close();
  GlobalSave::worldList = Dyn::map({{"x", record("X", 1, "new")}});
  showList();
  menu->enterWorld();
  EXPECT_FALSE(app->game);
  EXPECT_EQ(dialogTitle(), "Invalid World");
  EXPECT_TRUE(varnel_test::traced("Worlds/new is missing"));
}

// Damaged worlds, each listed as "w": the file stays byte for byte, or, where an older version is
// upgraded, the original stays whole beside it; the player sees what the case says; no world
// opens empty.
TEST_F(MenuWorldsTest, DamagedWorldsAreRefusedOrAskedAboutAndTheirFilesKept) {
  storeWorld("w");
  const std::string good = platform::Files::readFile(worldFile("w").string());
  auto withVersion = [&](const Dyn& version) {
    Dyn save = quorant::Unserializer::run(good).get("data");
    save.set("worldVer", version);
    return quorant::Serializer::run(Dyn::map({{"data", save}}));
  };
  const Dyn save = quorant::Unserializer::run(good).get("data");
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: no file
    const char* data;                  // the file the record names
    const char* dialog;                // "" when the world opens at once
    const char* keptAs;                // the copy of an upgraded original, or none
  };
  const std::vector<Case> cases = {
      {"the key data flipped", quorant::Serializer::run(Dyn::map({{"dbta", save}})), "w", "Invalid World", nullptr},
      {"an empty map", quorant::Serializer::run(Dyn::map()), "w", "Invalid World", nullptr},
      {"a list", quorant::Serializer::run(Dyn::array({save})), "w", "Invalid World", nullptr},
      {"worldVer 1.21.1", withVersion(Dyn("1.21.1")), "w", "", "w.before-1.21.1"},
      {"worldVer empty", withVersion(Dyn("")), "w", "Invalid World", nullptr},
      {"worldVer 99.0", withVersion(Dyn("99.0")), "w", "You're From the Future??", "w.before-99.0"},
      {"worldVer a map", withVersion(Dyn::map({{"v", "1.31.1"}})), "w", "Invalid World", nullptr},
      {"a missing file", std::nullopt, "w", "Invalid World", nullptr},
      {"a record naming a missing file", good, "elsewhere", "Invalid World", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "Worlds");
    if (c.bytes) writeFile(worldFile("w"), *c.bytes);
    const std::set<std::string> before = worldFiles();
    app->set_frame("menu");
    app->game.reset();
    dialog().close();
    GlobalSave::worldList = Dyn::map({{"w", record("W", 1, c.data)}});
    showList();
    click(Point(369 + 50, 220 + 10));
    EXPECT_EQ(dialogTitle(), c.dialog);
    if (std::string_view(c.dialog) == "You're From the Future??") {
      // Nothing is read or written before the answer; "Open Anyway" opens it.
      EXPECT_FALSE(app->game);
      EXPECT_EQ(worldFiles(), before);
      EXPECT_EQ(platform::Files::readFile(worldFile("w").string()), *c.bytes);
      dialog().dialogData->buttonAffirmAction();
      dialog().close();
    }
    if (c.keptAs) {
      ASSERT_TRUE(app->game);
      EXPECT_EQ(app->game->world->getFG(5, 5), "r") << "the stored ground";
      EXPECT_EQ(app->game->world->worldVer, "1.31.1");
      EXPECT_EQ(platform::Files::readFile((dir / "Worlds" / c.keptAs).string()), *c.bytes);
      std::set<std::string> now = before;
      now.insert(c.keptAs);
      EXPECT_EQ(worldFiles(), now);
      continue;
    }
    EXPECT_FALSE(app->game);
    EXPECT_EQ(menu->currentFrame, 2);
    EXPECT_EQ(worldFiles(), before);
    if (c.bytes && std::string_view(c.data) == "w") {
      EXPECT_EQ(platform::Files::readFile(worldFile("w").string()), *c.bytes);
    }
  }
  // A second upgrade of the same version keeps the first copy as it was.
  fs::remove_all(dir / "Worlds");
  writeFile(worldFile("w"), withVersion(Dyn("1.21.1")));
  writeFile(dir / "Worlds" / "w.before-1.21.1", "the first copy");
  app->set_frame("menu");
  app->game.reset();
  dialog().close();
  GlobalSave::worldList = Dyn::map({{"w", record("W", 1, "w")}});
  showList();
  menu->enterWorld();
  ASSERT_TRUE(app->game);
  EXPECT_EQ(platform::Files::readFile((dir / "Worlds" / "w.before-1.21.1").string()), "the first copy");
  EXPECT_TRUE(varnel_test::traced("is no version number"));
  EXPECT_TRUE(varnel_test::traced("holds no save object"));
  EXPECT_TRUE(varnel_test::traced("was saved by the newer version 99.0"));
}

TEST_F(MenuWorldsTest, EnteringAWorldRunsItsStepsInOrder) {
  storeWorld("w");
  GlobalSave::worldList = Dyn::map({{"w", record("W", 1, "w")}});
  showList();
  varnel::Console::newLine("left over");
  recordMenuSteps();
  // Each step sees the effects of the ones before it.
  std::vector<std::string> seen;
  Menu_Main::stepProbe = [&](std::string_view s) {
    steps.emplace_back(s);
    seen.push_back(varnel::Console::messageHistory.empty() ? "console empty" : "console");
    if (s == "game") seen.push_back(app->game && app->game->world && app->frame == "menu" ? "game, menu" : "?");
  };
  menu->enterSelectedWorld();
  EXPECT_EQ(steps, (Strings{"clearAll", "game", "frame game", "record", "save", "stopAll", "closeSocket"}));
  EXPECT_EQ(seen, (Strings{"console empty", "console empty", "game, menu", "console empty", "console empty",
                           "console empty", "console empty"}));
  EXPECT_EQ(app->frame, "game");
  EXPECT_EQ(menu->currentFrame, 1);
  EXPECT_TRUE(app->game->loadWorld);
}

// Settings that lost their world list (cut short, garbled, the list renamed or of another kind)
// with three whole worlds in the folder: the list is made again from the world files, shows the
// three, each opens, and the next settings save keeps the damaged file aside instead of writing
// an empty list over it.
TEST_F(MenuWorldsTest, DamagedSettingsGetTheirWorldListBackFromTheWorldFiles) {
  for (const char* id : {"alpha", "beta", "gamma"}) storeWorld(id);
  writeFile(dir / "Worlds" / "alpha.before-1.29", platform::Files::readFile(worldFile("alpha").string()));
  writeFile(dir / "Worlds" / "beta.unreadable-1", "\x01 kept aside");
  const std::string golden = platform::Files::readFile(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/Varnel");
  Dyn renamed = quorant::Unserializer::run(golden);
  renamed.set("worldLisx", renamed.get("worldList"));
  renamed.remove("worldList");
  Dyn array = quorant::Unserializer::run(golden);
  array.set("worldList", Dyn::array({Dyn("alpha")}));
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"truncated", golden.substr(0, golden.size() / 2)},
                        Case{"random bytes", std::string("\x93\x01\xfe\x7f random \x00 bytes", 19)},
                        Case{"worldList renamed", quorant::Serializer::run(renamed)},
                        Case{"worldList an array", quorant::Serializer::run(array)}}) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "Varnel");
    fs::remove(dir / "Varnel.unreadable-1");
    writeFile(dir / "Varnel", c.bytes);
    GlobalSave::reset();
    GlobalSave::initialize(nullptr);
    EXPECT_EQ(GlobalSave::worldList.keys(), (Strings{"alpha", "beta", "gamma"}));
    Dyn alpha = GlobalSave::worldList.get("alpha");
    EXPECT_EQ(alpha.get("name").asString(), "alpha");
    EXPECT_EQ(alpha.get("data").asString(), "alpha");
    EXPECT_EQ(alpha.get("version").asString(), "1.31.1");
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(worldFile("alpha")));
    EXPECT_NEAR(alpha.get("date").asFloat(),
                static_cast<double>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(written.time_since_epoch()).count()),
                1.0)
        << "the file's time";
    showList();
    ASSERT_EQ(menu->worldListStrings.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
      app->set_frame("menu");
      app->game.reset();
      menu->worldListChosen(i, "");
      menu->enterWorld();
      ASSERT_TRUE(app->game) << i;
      EXPECT_EQ(app->game->world->getFG(5, 5), "r");
    }
    // Saving keeps the damaged file aside, whole, and writes the list.
    EXPECT_TRUE(GlobalSave::save());
    EXPECT_EQ(platform::Files::readFile((dir / "Varnel.unreadable-1").string()), c.bytes);
    EXPECT_EQ(savedWorldList().size(), 3u);
  }
  EXPECT_TRUE(varnel_test::traced("listed the 3 worlds of the folder"));
  EXPECT_TRUE(varnel_test::traced("Error reading the settings file"));
}

// --- deleting ---

TEST_F(MenuWorldsTest, DeletingRemovesTheFileWhateverItHoldsAndTheRecordAndSelectsTheFirstWorld) {
  storeWorld("stored");
  writeFile(worldFile("garbage"), "\x7f garbage");
  writeFile(dir / "Worlds" / "Varnel", "a world file named like the settings");
  const std::string settingsBefore = platform::Files::readFile((dir / "Varnel").string());
  struct Case {
    const char* data;
    bool fileThere;
  };
  for (const Case& c : {Case{"stored", true}, Case{"garbage", true}, Case{"missing", false}, Case{"..", false},
                        Case{"../Varnel", false}}) {
    GlobalSave::worldList = Dyn::map({{"first", record("First", 9)}, {"target", record("Ta\"rget", 5, c.data)},
                                      {"last", record("Last", 1)}});
    dialog().close();
    showList();
    menu->worldListChosen(1, "");
    menu->confirmDeleteWorld();
    ASSERT_EQ(dialogTitle(), "Delete Save");
    EXPECT_EQ(dialog().dialogData->bodyText, "Are you sure you want to delete the save file \"Ta\"rget\"?");
    EXPECT_EQ(dialog().dialogData->buttonDenyText, "Cancel");
    // "Delete!" runs later, with the selection of that moment.
    dialog().dialogData->buttonAffirmAction();
    EXPECT_EQ(menu->worldListStrings, (Strings{"First", "Last"})) << c.data;
    EXPECT_EQ(menu->selectedWorldListIndex, 0);
    EXPECT_FALSE(savedWorldList().has("target")) << c.data;
    if (c.fileThere) {
      EXPECT_FALSE(fs::exists(worldFile(c.data))) << c.data;
    }
  }
  // The records naming the folder or the settings touched no file.
  EXPECT_TRUE(fs::exists(dir / "Worlds" / "Varnel"));
  EXPECT_TRUE(fs::exists(dir / "Varnel"));
  (void)settingsBefore;
  // "Cancel" and a selection outside the list do nothing.
  menu->selectedWorldListIndex = 7;
  menu->deleteSelectedWorld();
  menu->enterSelectedWorld();
  menu->confirmDeleteWorld();
  EXPECT_EQ(menu->worldListStrings.size(), 2u);
  EXPECT_FALSE(app->game);
}

// --- creating ---

TEST_F(MenuWorldsTest, TheFormStartsFromItsDefaultsAndHardcoreLocksTheCheatsBox) {
  draws = {0.123456};
  GlobalSave::worldList.set("w", record("W", 1));
  menu->worldsCreateWorld();
  frame();
  ASSERT_EQ(menu->currentFrame, 3);
  EXPECT_EQ(menu->worldName, "New World");
  EXPECT_EQ(menu->worldSeed, "123456");
  EXPECT_EQ(menu->gameType, "survival");
  EXPECT_FALSE(menu->useCheats);
  EXPECT_TRUE(menu->cheatsEnabled);
  EXPECT_FALSE(menu->useBonusChest);
  const Point survival(196 + 3, 192 + 3), creative(286 + 3, 192 + 3), hardcore(376 + 3, 192 + 3);
  const Point cheats(196 + 3, 212 + 3), bonus(196 + 3, 233 + 3);
  click(hardcore);
  EXPECT_EQ(menu->gameType, "hardcore");
  click(cheats);
  EXPECT_FALSE(menu->useCheats);
  EXPECT_FALSE(menu->cheatsEnabled);
  drawnTexts();
  EXPECT_EQ(textColor("worldCreationCheatsLabel"), 0xFF999999u);
  click(survival);
  EXPECT_FALSE(menu->useCheats);
  EXPECT_TRUE(menu->cheatsEnabled);
  click(cheats);
  EXPECT_TRUE(menu->useCheats);
  click(creative);
  EXPECT_TRUE(menu->useCheats);
  click(bonus);
  EXPECT_TRUE(menu->useBonusChest);
  drawnTexts();
  EXPECT_EQ(textColor("worldCreationCheatsLabel"), 0xFFFFFFFFu);

  // The fields stop at 50 and 30 characters.
  click(Point(194 + 275, 119 + 5));
  platform->text(std::string(60, 'n'));
  frame(2);
  EXPECT_EQ(menu->worldName, "New World" + std::string(41, 'n'));
  click(Point(194 + 175, 162 + 5));
  platform->text(std::string(40, '7'));
  frame(2);
  EXPECT_EQ(menu->worldSeed, "123456" + std::string(24, '7'));

  // "Cancel" shows the world list, rebuilt.
  GlobalSave::worldList.set("v", record("V", 2));
  click(Point(276, 335 + 10));
  EXPECT_EQ(menu->currentFrame, 2);
  EXPECT_EQ(menu->worldListStrings, (Strings{"V", "W"}));
}

TEST_F(MenuWorldsTest, CreatedIdsAreCleanedNamesAndAlwaysPlainFileNames) {
  struct Case {
    std::string typed;
    std::string id;
  };
  const std::vector<Case> cases = {{"  My World  ", "My_World"}, {"a/b:c?", "a_b_c_"}, {"a\\b", "a_b"},
                                   {"<|\"*>", "_____"},         {".", "_"},           {"..", "__"},
                                   {" .. ", "__"},              {std::string("x\0y", 3), "x_y"},
                                   {"...", "..."},              {"w.tmp-1-2", "w.tmp-1-2_"}};
  for (const Case& c : cases) EXPECT_EQ(Menu_Main::worldIdFor(c.typed), c.id) << c.typed;

  // Names drawn from the characters that matter: every id of a non-blank name is a plain name.
  quorant::Random::reset();
  const std::string alphabet = std::string("ab./\\:*?\"<>| \t.-0123456789tmp") + std::string(1, '\0');
  uint32_t state = 12345;
  for (int n = 0; n < 3000; ++n) {
    std::string name;
    state = state * 1103515245u + 12345u;
    const size_t length = 1 + (state >> 16) % 12;
    for (size_t i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      name += alphabet[(state >> 16) % alphabet.size()];
    }
    if (n % 7 == 0) name += ".tmp-12-3";
    if (quorant::Helpers::trim(std::string_view(name)).empty()) continue;
    EXPECT_NO_THROW(quorant::LocalStorage::checkName(Menu_Main::worldIdFor(name))) << name;
  }
}

TEST_F(MenuWorldsTest, CreateWorldRegistersTheWorldAndGeneratesItFromTheForm) {
  menu->gotoAndStop(3);
  varnel::Console::newLine("left over");
  menu->worldName = "  My World  ";
  menu->worldSeed = "abc";
  menu->chooseHardcore();
  menu->toggleBonusChest();
  recordMenuSteps();
  menu->createWorld();
  EXPECT_EQ(steps, (Strings{"closeSocket", "clearAll", "frame game", "game", "stopAll"}));
  // Listed, and written, only once the generated world is saved.
  EXPECT_FALSE(GlobalSave::worldList.has("My_World"));
  EXPECT_FALSE(fs::exists(worldFile("My_World")));
  ASSERT_TRUE(app->game);
  EXPECT_EQ(app->game->world->fileName, "  My World  ");
  playUntilGenerated();
  EXPECT_EQ(steps, (Strings{"closeSocket", "clearAll", "frame game", "game", "stopAll", "record", "save"}));
  Dyn r = GlobalSave::worldList.get("My_World");
  EXPECT_EQ(r.keys(), (Strings{"seed", "version", "name", "data", "date"}));
  EXPECT_EQ(r.get("seed").asString(), "abc");
  EXPECT_EQ(r.get("version").asString(), "1.31.1");
  EXPECT_EQ(r.get("name").asString(), "  My World  ");
  EXPECT_EQ(r.get("data").asString(), "My_World");
  EXPECT_EQ(r.get("date").asFloat(), NOW);
  EXPECT_TRUE(savedWorldList().get("My_World").deepEquals(r));
  ASSERT_TRUE(app->game);
  EXPECT_FALSE(app->game->loadWorld);
  EXPECT_TRUE(app->game->world->hardcore);
  EXPECT_EQ(app->game->world->gamemode, 0);
  EXPECT_EQ(app->game->world->seedNum, "abc");
  EXPECT_EQ(app->game->world->cheats, std::optional<bool>(false));
  EXPECT_EQ(app->frame, "game");
  EXPECT_EQ(menu->currentFrame, 1);
  EXPECT_TRUE(varnel::Console::messageHistory.empty());
  EXPECT_TRUE(fs::exists(worldFile("My_World")));
  // The world as listed opens with its generated ground.
  bool ground = false;
  varnel::World::openStored("My_World", [&](const std::shared_ptr<varnel::World>& w) {
    for (int32_t y = 0; y < 60 && !ground; ++y) ground = w->getFG(500, y) != "air";
  }, nullptr);
  EXPECT_TRUE(ground);

  // Creative ticks the cheats.
  app->set_frame("menu");
  menu->gotoAndStop(3);
  menu->worldName = "Second";
  menu->chooseCreative();
  menu->createWorld();
  ASSERT_TRUE(app->game);
  EXPECT_EQ(app->game->world->gamemode, 1);
  EXPECT_EQ(app->game->world->cheats, std::optional<bool>(true));
}

TEST_F(MenuWorldsTest, ABlankNameOrATakenIdCreatesNothingOnThatClick) {
  GlobalSave::worldList.set("New_World", record("New World", 1, "New_World"));
  menu->gotoAndStop(3);
  frame();
  menu->worldName = "   ";
  menu->createWorld();
  EXPECT_EQ(menu->worldName, "New World");
  EXPECT_EQ(varnel::UI::fields.at("worldName").input->get_text(), "New World");
  menu->createWorld();
  EXPECT_EQ(menu->worldName, "New World_");
  EXPECT_EQ(varnel::UI::fields.at("worldName").input->get_text(), "New World_");
  EXPECT_FALSE(app->game);
  EXPECT_EQ(GlobalSave::worldList.size(), 1u);
  menu->createWorld();
  EXPECT_TRUE(app->game);
  EXPECT_EQ(app->game->world->fileName, "New World_");
}

TEST_F(MenuWorldsTest, AStoredWorldUnderTheIdStartsAsStoredAndAnUnreadableOneIsKeptAside) {
  // Stored: the loaded world is opened, under the typed name, with its own seed.
  storeWorld("Old");
  menu->gotoAndStop(3);
  menu->worldName = "Old";
  menu->worldSeed = "999";
  recordMenuSteps();
  menu->createWorld();
  EXPECT_EQ(steps, (Strings{"record", "closeSocket", "frame game", "game", "clearAll", "stopAll", "save"}));
  ASSERT_TRUE(app->game);
  EXPECT_TRUE(app->game->loadWorld);
  Dyn r = GlobalSave::worldList.get("Old");
  EXPECT_EQ(r.get("seed").asString(), app->game->world->seedNum);
  EXPECT_NE(r.get("seed").asString(), "999");
  EXPECT_EQ(r.get("name").asString(), "Old");

  // Unreadable, or read but no world: a new world, and the old file beside it once the new one
  // is written.
  struct Case {
    const char* id;
    std::string bytes;
  };
  for (const Case& c : {Case{"Broken", "\x01\x02 not a world"},
                        Case{"NoWorld", quorant::Serializer::run(Dyn::map({{"dbta", Dyn::map()}}))}}) {
    SCOPED_TRACE(c.id);
    writeFile(worldFile(c.id), c.bytes);
    app->set_frame("menu");
    menu->gotoAndStop(3);
    menu->worldName = c.id;
    menu->createWorld();
    ASSERT_TRUE(app->game);
    EXPECT_FALSE(app->game->loadWorld);
    EXPECT_EQ(platform::Files::readFile(worldFile(c.id).string()), c.bytes) << "untouched until the first save";
    playUntilGenerated();
    ASSERT_TRUE(GlobalSave::worldList.has(c.id));
    EXPECT_EQ(platform::Files::readFile((dir / "Worlds" / (std::string(c.id) + ".unreadable-1")).string()), c.bytes);
    bool loaded = false;
    varnel::World::openStored(c.id, [&](const std::shared_ptr<varnel::World>&) { loaded = true; }, nullptr);
    EXPECT_TRUE(loaded) << "the new world took the entry";
  }
}

}  // namespace
