// The backups page on the fake platform, its dialogs answered by a recording provider: a backup
// of the worlds listed at its start, opening a backup and the choices it offers, restoring with
// each choice, ids and world texts that fail alone, a restore that fails halfway leaving every
// file and setting as it was, the settings taken only when asked and held to their ranges, and
// a backup and a restore never running at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/GlobalSave.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "persistence/WorldText.hpp"
#include "platform/Files.hpp"
#include "quorant/Json.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/WallClock.hpp"
#include "screens/Menu_Main.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "src/screens/MenuFilesFixture.hpp"
#include "support/HangGuard.hpp"
#include "support/RecordingDialogs.hpp"
#include "support/TraceCapture.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;
using varnel::WorldFile;
using varnel_test::RecordingDialogs;
namespace fs = std::filesystem;

class MenuBackupsTest : public varnel_test::MenuFilesFixture {
 protected:
  void SetUp() override {
    MenuFilesFixture::SetUp();
    menu->gotoAndStop(9);
    frame();
  }
  // A small save object that tells worlds apart by their health.
  static Dyn save(int32_t health) {
    return Dyn::record({{"scene1", Dyn::array({Dyn::array({"r", "d"})})}, {"health", health}, {"worldVer", "1.31.1"}});
  }
  static std::string worldText(int32_t health, const std::string& name = "W") {
    return WorldFile::backupWorldText(save(health), record(name, "unused", 500));
  }
  // A backup file of those world texts (and settings), in the player's folder.
  std::string backupFile(const Dyn& worlds, const Dyn& settings = Dyn::record({{"soundVol", 30}})) {
    return write("backup.vlwb", WorldFile::backupText(settings, worlds));
  }
  // "Load everything", the dialog choosing `path`.
  void openBackup(const std::string& path) {
    dialogs->queue(RecordingDialogs::chosen(path));
    menu->loadBackupFile();
    deliver();
  }
  // The page's frames until the running backup has ended and its save dialog has answered.
  void finishBackup() {
    // Worlds are written on the save thread: frames go on until it is done, however slow it is.
    ASSERT_TRUE(varnel_test::eventually([&] { return !menu->savingBackup; }, [&] { frame(); }));
    deliver();
  }
  // "Restore backup", then the page's frames until the restore has ended.
  void restore() {
    menu->backupsLoadRestore();
    ASSERT_TRUE(varnel_test::eventually([&] { return !menu->loadingBackup; }, [&] { frame(); }));
  }
  // A world stored under the id as a backup restores it: its save object.
  Dyn storedSave(const std::string& id) const {
    return quorant::Unserializer::run(read(worldFile(id))).get("data");
  }
  // The ids of the cached texts the page drew in one frame.
  std::set<std::string> drawnTexts() {
    std::set<std::string> out = varnel_test::drawnMenuTexts(*app->scene, *menu);
    frame();
    return out;
  }
  static uint32_t textColor(const std::string& id) { return varnel_test::cachedTextColor(id); }
  // What a restore may leave in the storage folder besides the worlds: none of it should stay.
  std::vector<std::string> restoreLeftovers() const {
    std::vector<std::string> out;
    for (const char* name : {"Worlds.restoring", "Worlds.replaced", "Worlds.restoring-commit"})
      if (fs::exists(dir / name)) out.push_back(name);
    return out;
  }
};

// --- the backup ---

// The backup reads the worlds listed when it started, one a frame, whatever the list becomes;
// a world without save data is left out; the file proposed is named by the local time.
TEST_F(MenuBackupsTest, ABackupHoldsTheWorldsListedAtItsStartAndTheSettings) {
  storeWorld("a", "A", 300);
  storeWorld("b", "B", 200);
  GlobalSave::worldList.set("empty", record("Empty", "empty", 100));
  menu->resetSaveText();
  EXPECT_EQ(menu->backupSaveText, "This will save your 3 worlds and current settings to a .VLWB file.");
  const std::string file = (outside / "all.vlwb").string();
  dialogs->queue(RecordingDialogs::chosen(file));
  menu->backupsSave();
  frame();
  EXPECT_EQ(menu->backupSaveText, "Please wait, creating backup...\nReading world 1 of 3.");
  EXPECT_EQ(menu->worldsBackedUp, 1);
  GlobalSave::worldList.remove("b");
  menu->updateWorldList();
  finishBackup();
  EXPECT_EQ(menu->worldsFailed, 1);
  EXPECT_EQ(menu->backupSaveText, "This will save your 2 worlds and current settings to a .VLWB file.");
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_EQ(dialogs->shown()[0].defaultPath, WorldFile::backupFileName(quorant::WallClock::localDateAndTime()));
  EXPECT_EQ(dialogs->shown()[0].filter, "vlwb");

  WorldFile::Backup backup = WorldFile::readBackup(read(file));
  ASSERT_TRUE(backup.ok()) << backup.why;
  EXPECT_EQ(backup.value.keys(), (std::vector<std::string>{"settings", "worlds"}));
  EXPECT_EQ(backup.value.get("settings").keys().size(), 11u);
  EXPECT_EQ(backup.value.get("worlds").keys(), (std::vector<std::string>{"a", "b"}));
  WorldFile::World a = WorldFile::readBackupWorld(backup.value.get("worlds").get("a"));
  ASSERT_TRUE(a.ok()) << a.why;
  EXPECT_EQ(quorant::Json::stringify(a.record), R"({"fileTimestamp":300,"name":"A","seed":"12345","version":"1.31.1"})");
  EXPECT_EQ(quorant::Json::stringify(a.save), quorant::Json::stringify(storedSave("a")));

  // No worlds: the dialog at once, the file's worlds empty.
  GlobalSave::worldList = Dyn::map();
  menu->resetSaveText();
  EXPECT_EQ(menu->backupSaveText, "This will save your 0 worlds and current settings to a .VLWB file.");
  dialogs->queue(RecordingDialogs::chosen(file));
  menu->backupsSave();
  frame();
  deliver();
  EXPECT_EQ(dialogs->shown().size(), 2u);
  EXPECT_EQ(WorldFile::readBackup(read(file)).value.get("worlds").keys(), std::vector<std::string>{});
  // A cancel loses the backup without a word; a file that cannot be written says why.
  dialogs->queue(RecordingDialogs::cancelled());
  menu->backupsSave();
  frame();
  deliver();
  EXPECT_EQ(menu->backupSaveText, "This will save your 0 worlds and current settings to a .VLWB file.");
  dialogs->queue(RecordingDialogs::chosen((outside / "gone" / "x.vlwb").string()));
  menu->backupsSave();
  frame();
  deliver();
  EXPECT_EQ(menu->backupSaveText, "The backup could not be written: No such file or directory.");
  EXPECT_TRUE(varnel_test::traced("Error: saving a file failed"));
}

// --- opening a backup ---

TEST_F(MenuBackupsTest, OpeningABackupCountsItsWorldsAndOffersTheChoices) {
  GlobalSave::worldList = Dyn::map({{"a", record("A", "a", 1)}, {"b", record("B", "b", 2)}, {"c", record("C", "c", 3)}});
  struct Case {
    std::vector<std::string> ids;
    std::string prompt;
    std::string option;
  } cases[] = {
      {{"x", "y"}, "Awesome. Ready to restore when you are!", "none"},
      {{"x", "a"}, "1 world already exists. What would you like to do?", "add"},
      {{"a", "b", "c", "z"}, "3 worlds already exist. What would you like to do?", "add"},
      {{}, "Awesome. Ready to restore when you are!", "none"},
  };
  for (const Case& c : cases) {
    Dyn worlds = Dyn::record();
    for (const std::string& id : c.ids) worlds.set(id, worldText(1));
    menu->replaceSettings = false;  // unticked for the file before: ticked again
    openBackup(backupFile(worlds));
    EXPECT_EQ(menu->loadBackupFrame, 2);
    EXPECT_EQ(menu->backupLoadText2, c.prompt);
    EXPECT_EQ(menu->duplicateWorldOption, c.option);
    EXPECT_EQ(menu->duplicateWorldOptionDisabled, c.option == "none");
    EXPECT_EQ(menu->worldIDsToRestore, c.ids);
    EXPECT_EQ(menu->totalWorlds, static_cast<int32_t>(c.ids.size()));
    EXPECT_TRUE(menu->replaceSettings);
    menu->backupsLoadCancel();
  }
  // A file that is no JSON object: the message, and the load section as it was.
  Dyn before = menu->finalData;
  for (const char* bad : {"{\"worlds\":", "[1]", "\xFF"}) {
    menu->backupLoadText = "";
    openBackup(write("bad.vlwb", bad));
    EXPECT_EQ(menu->backupLoadText, "Error loading backup.") << bad;
    EXPECT_EQ(menu->loadBackupFrame, 1);
    EXPECT_TRUE(menu->finalData.same(before));
  }
}

// The two layouts: the load button and its text, or the choices; greyed choices show none
// chosen while no world is a duplicate.
TEST_F(MenuBackupsTest, ThePageShowsTheLoadButtonOrTheChoicesOfTheOpenedFile) {
  std::set<std::string> drawn = drawnTexts();
  for (const char* id : {"backupsBack", "backupsSave", "backupsSavePrompt", "backupsLoad", "backupsLoadPrompt"})
    EXPECT_TRUE(drawn.count(id)) << id;
  EXPECT_FALSE(drawn.count("backupsLoadRestore"));
  EXPECT_EQ(varnel::TextCache::entityCache.at("backupsLoadPrompt").entity->maxLineWidth, 177);
  EXPECT_EQ(varnel::TextCache::entityCache.at("backupsSavePrompt").entity->maxLineWidth, 194);

  openBackup(backupFile(Dyn::record({{"new", worldText(1)}})));
  drawn = drawnTexts();
  for (const char* id : {"backupsLoadPrompt2", "duplicateWorldOptions1", "duplicateWorldOptions2",
                         "duplicateWorldOptions3", "replaceSettings", "backupsLoadCancel", "backupsLoadRestore"})
    EXPECT_TRUE(drawn.count(id)) << id;
  EXPECT_FALSE(drawn.count("backupsLoad"));
  EXPECT_EQ(textColor("duplicateWorldOptions1"), 0xFF777777u);
  // Greyed: a click on a choice changes nothing.
  click(quorant::Point(60 + 5, 255 + 5));
  EXPECT_EQ(menu->duplicateWorldOption, "none");
  click(quorant::Point(321 + 5, 234 + 5));
  EXPECT_FALSE(menu->replaceSettings);

  GlobalSave::worldList.set("new", record("New", "new", 1));
  openBackup(backupFile(Dyn::record({{"new", worldText(1)}})));
  frame();
  EXPECT_EQ(textColor("duplicateWorldOptions1"), 0xFFFFFFFFu);
  click(quorant::Point(60 + 5, 255 + 5));
  EXPECT_EQ(menu->duplicateWorldOption, "skip");
  click(quorant::Point(265 + 10, 301 + 10));
  EXPECT_EQ(menu->loadBackupFrame, 1);
}

// --- restoring ---

// abc is listed, and abc2: "skip" leaves both, "add" gives abc3 and still counts the world as
// restored, "replace" overwrites abc and its record.
TEST_F(MenuBackupsTest, ATakenIdIsAddedUnderTheNextFreeNumberSkippedOrReplaced) {
  storeWorld("abc", "Abc", 10);
  storeWorld("abc2", "Abc2", 20);
  const std::string abcBefore = read(worldFile("abc"));
  struct Case {
    const char* option;
    std::function<void()> choose;
    std::string changed;  // the id written, or none
  } cases[] = {
      {"skip", [&] { menu->chooseSkipDuplicates(); }, ""},
      {"add", [&] { menu->chooseAddDuplicates(); }, "abc3"},
      {"replace", [&] { menu->chooseReplaceDuplicates(); }, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    openBackup(backupFile(Dyn::record({{"abc", worldText(7, "Restored")}})));
    c.choose();
    restore();
    EXPECT_EQ(menu->backupLoadText, "1 of 1 world successfully restored!");
    EXPECT_EQ(read(worldFile("abc2")).empty(), false);
    if (c.changed.empty()) {
      EXPECT_EQ(read(worldFile("abc")), abcBefore);
      EXPECT_FALSE(fs::exists(worldFile("abc3")));
      continue;
    }
    EXPECT_EQ(storedSave(c.changed).get("health").asInt(), 7);
    EXPECT_FALSE(storedSave(c.changed).has("fileInfo"));
    EXPECT_EQ(quorant::Json::stringify(GlobalSave::worldList.get(c.changed)),
              R"({"fileTimestamp":500,"name":"Restored","seed":"12345","version":"1.31.1","data":")" + c.changed +
                  "\"}");
    EXPECT_TRUE(savedWorldList().get(c.changed).isKeyed());
  }
  EXPECT_EQ(storedSave("abc3").get("health").asInt(), 7);
  // Replaced: the old file is gone; nothing is left aside or staged, not even the folders.
  EXPECT_EQ(restoreLeftovers(), std::vector<std::string>{});
}

// A world text that does not read and an id that is no file name fail alone; the others are
// restored, under plain names in the worlds folder.
TEST_F(MenuBackupsTest, DamagedWorldsAndBadIdsFailAloneAndTheRestIsRestored) {
  GlobalSave::worldList.set("x.tmp-1-", record("T", "x.tmp-1-", 1));
  const std::string good = worldText(3);
  Dyn worlds = Dyn::record({{"one", good},
                            {"cut", good.substr(0, good.size() / 2)},
                            {"plain", varnel::decodeWorldText(good)},
                            {"number", 5},
                            {"two", worldText(4)},
                            {"..", good},
                            {"a/b", good},
                            {"../Varnel", good},
                            {"a\\b", good},
                            {"", good},
                            {std::string(201, 'l'), good},
                            {"x.tmp-1-", good}});
  openBackup(backupFile(worlds));
  restore();
  EXPECT_EQ(menu->backupLoadText, "3 of 12 worlds successfully restored!");
  for (const char* id : {"one", "two", "x.tmp-1-2_"}) EXPECT_TRUE(fs::exists(worldFile(id))) << id;
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files.count("Varnel"), 1u);
  EXPECT_EQ(quorant::Unserializer::run(read(dir / "Varnel")).get("soundVol").asInt(), 30);

  // The page's own example: three worlds, one damaged.
  openBackup(backupFile(Dyn::record({{"p", good}, {"q", good.substr(3)}, {"r", good}})));
  restore();
  EXPECT_EQ(menu->backupLoadText, "2 of 3 worlds successfully restored!");
}

// A restore whose second of three writes is refused, with "add" and with "replace", and one
// whose settings cannot be saved at the end: every file and every setting as it was, and the
// message says why.
TEST_F(MenuBackupsTest, ARestoreThatFailsHalfwayChangesNothing) {
  storeWorld("a", "A", 10);
  storeWorld("b", "B", 20);
  GlobalSave::soundVol = 80;
  GlobalSave::save();
  const Dyn worlds = Dyn::record({{"a", worldText(1)}, {"b", worldText(2)}, {"c", worldText(3)}});
  int writes = 0;
  struct Case {
    const char* name;
    std::function<void()> choose;
    std::function<bool(const std::string&)> refuse;  // by the renamed file's target
  } cases[] = {
      {"add, the second write", [&] { menu->chooseAddDuplicates(); },
       [&](const std::string& to) { return to.find("Worlds.restoring") != std::string::npos && ++writes == 2; }},
      {"replace, the second write", [&] { menu->chooseReplaceDuplicates(); },
       [&](const std::string& to) { return to.find("Worlds.restoring") != std::string::npos && ++writes == 2; }},
      {"replace, the settings", [&] { menu->chooseReplaceDuplicates(); },
       [&](const std::string& to) { return fs::path(to).filename() == "Varnel"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<std::string, std::string> before = storageFiles();
    const std::string listBefore = quorant::Serializer::run(GlobalSave::worldList);
    openBackup(backupFile(worlds));
    c.choose();
    writes = 0;
    platform::Files::setRenameHookForTests([&](const std::string& from, const std::string& to) {
      if (c.refuse(to)) return false;
      fs::rename(from, to);
      return true;
    });
    restore();
    platform::Files::setRenameHookForTests(nullptr);
    EXPECT_EQ(menu->backupLoadText.rfind("Could not restore the backup: ", 0), 0u) << menu->backupLoadText;
    EXPECT_NE(menu->backupLoadText.find(". Nothing was changed."), std::string::npos) << menu->backupLoadText;
    EXPECT_EQ(storageFiles(), before);
    EXPECT_EQ(quorant::Serializer::run(GlobalSave::worldList), listBefore);
    EXPECT_EQ(GlobalSave::soundVol, 80);
    EXPECT_EQ(restoreLeftovers(), std::vector<std::string>{});
  }
}

// A restore the program is stopped in (killed, the machine down), at three moments: while its
// worlds are staged, in its commit before the settings land, and after they landed. The next
// start undoes the first two and finishes the last; either way the replaced world and the list
// agree, and nothing of the restore is left to be taken for a world.
TEST_F(MenuBackupsTest, ARestoreCutShortIsSettledAtTheNextStart) {
  using varnel::WorldRestore;
  storeWorld("a", "A", 10);
  auto files = [&] {
    // Without the temporary a stopped write leaves, which the next start's read of it removes.
    std::map<std::string, std::string> out = storageFiles();
    std::erase_if(out, [](const auto& f) { return platform::Files::isTemporaryName(f.first); });
    return out;
  };
  const std::map<std::string, std::string> before = files();
  const std::string listBefore = quorant::Serializer::run(savedWorldList());
  struct Stopped {};
  auto settingsWrite = [](const std::string& to) { return fs::path(to).filename() == "Varnel"; };
  struct Case {
    const char* when;
    std::function<bool(const std::string&, const std::string&)> rename;  // none: no commit
    bool finished;
  } cases[] = {
      {"while staging", nullptr, false},
      {"before the settings land",
       [&](const std::string& from, const std::string& to) {
         if (settingsWrite(to)) throw Stopped{};
         fs::rename(from, to);
         return true;
       },
       false},
      {"after the settings landed",
       [&](const std::string& from, const std::string& to) {
         fs::rename(from, to);
         if (settingsWrite(to)) throw Stopped{};
         return true;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    {
      WorldRestore restore(menu->WORLDS_FOLDER);
      for (const auto& [id, health] : {std::pair<const char*, int32_t>{"a", 7}, {"b", 8}}) {
        const std::optional<WorldRestore::Target> target = restore.target(id, WorldRestore::Duplicates::REPLACE);
        ASSERT_TRUE(target);
        restore.start(*target, worldText(health));
        std::string why;
        ASSERT_TRUE(varnel_test::eventually(
            [&] { return restore.poll(why) != WorldRestore::Progress::RUNNING; }, [] {}));
        ASSERT_EQ(why, "");
      }
      if (c.rename) {
        platform::Files::setRenameHookForTests(c.rename);
        EXPECT_THROW(restore.commit(Dyn()), Stopped);
        platform::Files::setRenameHookForTests(nullptr);
      }
      // The program is gone here: nothing of it tidies up.
    }
    // The next start reads the settings as they are on disk, then settles the restore.
    GlobalSave::worldList = savedWorldList();
    WorldRestore::recover(menu->WORLDS_FOLDER);
    EXPECT_EQ(restoreLeftovers(), std::vector<std::string>{});
    if (!c.finished) {
      EXPECT_EQ(files(), before);
      EXPECT_EQ(quorant::Serializer::run(savedWorldList()), listBefore);
      continue;
    }
    EXPECT_EQ(storedSave("a").get("health").asInt(), 7);
    EXPECT_EQ(storedSave("b").get("health").asInt(), 8);
    EXPECT_EQ(GlobalSave::worldList.get("b").get("data").asString(), "b");
    EXPECT_EQ(savedWorldList().keys(), (std::vector<std::string>{"a", "b"}));
  }
}

// The settings come back only with "Replace settings", each key the backup has, held to the
// ranges the settings page offers; a key it lacks leaves that setting.
TEST_F(MenuBackupsTest, SettingsAreTakenOnlyWhenAskedAndHeldToTheirRanges) {
  GlobalSave::songVol = 40;
  GlobalSave::showArmor = true;
  const Dyn settings = Dyn::record(
      {{"soundVol", 1000},
       {"qual", -4},
       {"particles", 9},
       {"showArmor", false},
       {"keyBindings", Dyn::record({{"left", Dyn::record({{"id", 37}, {"name", "Left"}, {"extra", Dyn::array()}})},
                                    {"right", Dyn::record({{"id", "D"}})},
                                    {"bad", 5}})}});
  openBackup(backupFile(Dyn::record(), settings));
  menu->toggleReplaceSettings();
  restore();
  EXPECT_EQ(GlobalSave::soundVol, 50);
  EXPECT_TRUE(GlobalSave::showArmor);
  EXPECT_EQ(menu->backupLoadText, "0 of 0 worlds successfully restored!");

  openBackup(backupFile(Dyn::record(), settings));
  restore();
  EXPECT_EQ(GlobalSave::soundVol, 100);
  EXPECT_EQ(GlobalSave::qual, 1);
  EXPECT_EQ(GlobalSave::particles, 3);
  EXPECT_FALSE(GlobalSave::showArmor);
  EXPECT_EQ(GlobalSave::songVol, 40);
  EXPECT_EQ(quorant::Json::stringify(GlobalSave::keyBindings),
            R"({"left":{"id":37,"name":"Left"},"right":{"id":-2,"name":"None"}})");
}

// Three worlds backed up, the home emptied, restored: each world's save object as it was, its
// record from the backup's.
TEST_F(MenuBackupsTest, AThreeWorldBackupComesBackIntoAnEmptyHome) {
  std::map<std::string, std::string> saves;
  for (const char* id : {"one", "two", "three"}) {
    storeWorld(id, id, 100);
    saves[id] = quorant::Json::stringify(storedSave(id));
  }
  const std::string file = (outside / "home.vlwb").string();
  dialogs->queue(RecordingDialogs::chosen(file));
  menu->backupsSave();
  finishBackup();
  GlobalSave::worldList = Dyn::map();
  GlobalSave::save();
  fs::remove_all(dir / "Worlds");

  openBackup(file);
  EXPECT_EQ(menu->backupLoadText2, "Awesome. Ready to restore when you are!");
  restore();
  EXPECT_EQ(menu->backupLoadText, "3 of 3 worlds successfully restored!");
  EXPECT_EQ(menu->backupSaveText, "This will save your 3 worlds and current settings to a .VLWB file.");
  for (const auto& [id, text] : saves) {
    EXPECT_EQ(quorant::Json::stringify(storedSave(id)), text) << id;
    EXPECT_EQ(GlobalSave::worldList.get(id).get("fileTimestamp").asFloat(), 100) << id;
    EXPECT_FALSE(GlobalSave::worldList.get(id).has("date")) << id;
  }
  EXPECT_EQ(menu->worldListStrings.size(), 3u);
}

// While one runs, the other's start and "Load everything" are greyed and their actions refuse;
// leaving the page pauses a restore, which goes on where it stopped when the page shows again.
TEST_F(MenuBackupsTest, ABackupAndARestoreNeverRunAtOnceAndTheRestorePausesOffThePage) {
  storeWorld("a", "A", 10);
  storeWorld("b", "B", 20);
  dialogs->queue(RecordingDialogs::cancelled());
  menu->backupsSave();
  menu->backupsLoadRestore();
  EXPECT_FALSE(menu->loadingBackup);
  menu->loadBackupFile();
  drawnTexts();
  EXPECT_EQ(textColor("backupsLoad"), 0xFF777777u);
  finishBackup();
  EXPECT_EQ(dialogs->shown().size(), 1u);  // the backup's own; "Load everything" opened none

  openBackup(backupFile(Dyn::record({{"x", worldText(1)}, {"y", worldText(2)}, {"z", worldText(3)}})));
  menu->backupsLoadRestore();
  frame();
  EXPECT_EQ(menu->worldsBackedUp, 1);
  menu->backupsSave();
  EXPECT_FALSE(menu->savingBackup);
  frame();
  EXPECT_EQ(textColor("backupsSave"), 0xFF777777u);
  menu->backToWorldList();
  const int32_t paused = menu->worldsBackedUp;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(menu->worldsBackedUp, paused);
  EXPECT_TRUE(menu->loadingBackup);
  menu->worldsBackups();
  EXPECT_TRUE(varnel_test::eventually([&] { return menu->worldsBackedUp > paused; }, [&] { frame(); }));
  EXPECT_TRUE(varnel_test::eventually([&] { return !menu->loadingBackup; }, [&] { frame(); }));
  EXPECT_EQ(menu->backupLoadText, "3 of 3 worlds successfully restored!");
}

}  // namespace
