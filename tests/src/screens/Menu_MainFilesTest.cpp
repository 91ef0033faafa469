// "Save to file" and "Load from file" on the fake platform, the file dialogs answered by a
// recording provider (threaded, as the game shows them): the exported file and what it leaves
// alone, an import's id, name, record and selection, the golden world through both and opened,
// hostile files refused with the storage and the settings byte for byte as they were, and the
// reasons a write that fails is shown with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldText.hpp"
#include "platform/Files.hpp"
#include "platform/MainThread.hpp"
#include "quorant/File.hpp"
#include "quorant/Json.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/WallClock.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "src/screens/MenuFilesFixture.hpp"
#include "support/RecordingDialogs.hpp"
#include "support/TraceCapture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;
using varnel::Menu_Main;
using varnel::WorldFile;
using varnel_test::RecordingDialogs;
namespace fs = std::filesystem;

class MenuFilesTest : public varnel_test::MenuFilesFixture {};

// The page's own example: "My World" (id My_World) exported with the proposed name and imported
// again comes back as My_World2, named after the file, listed after the dated worlds and
// selected; the export wrote nothing to the world, and a world without a date is written with
// null.
TEST_F(MenuFilesTest, AWorldExportedAndImportedAgainIsASecondWorldNamedAfterItsFile) {
  storeWorld("My_World", "My World");
  storeWorld("Other", "Other", 50);
  const std::string before = read(worldFile("My_World"));
  select("My_World");
  const std::string file = (outside / "My World.vlw").string();
  exportTo(file);
  ASSERT_EQ(dialogs->shown().size(), 1u);
  EXPECT_TRUE(dialogs->shown()[0].save);
  EXPECT_EQ(dialogs->shown()[0].defaultPath, "My World.vlw");
  EXPECT_EQ(dialogs->shown()[0].filter, "vlw");
  EXPECT_EQ(read(worldFile("My_World")), before);
  WorldFile::World exported = WorldFile::readWorldFile(read(file));
  ASSERT_TRUE(exported.ok()) << exported.why;
  EXPECT_EQ(exported.save.get("fileInfo").get("fileTimestamp").asFloat(), 100);

  importFrom(file);
  EXPECT_EQ(dialogs->shown()[1].filter, "vlw");
  EXPECT_EQ(dialogText(), "");
  Dyn imported = GlobalSave::worldList.get("My_World2");
  ASSERT_TRUE(imported.isKeyed());
  EXPECT_EQ(quorant::Json::stringify(imported),
            R"({"data":"My_World2","fileTimestamp":100,"name":"My World","seed":"12345","version":"1.31.1"})");
  EXPECT_TRUE(savedWorldList().get("My_World2").isKeyed());
  EXPECT_EQ(menu->orderedWorldList.back().id, "My_World2");
  EXPECT_EQ(menu->selectedWorld()->id, "My_World2");
  // The stored save object is the file's, its fileInfo included.
  Dyn stored = quorant::Unserializer::run(read(worldFile("My_World2"))).get("data");
  EXPECT_EQ(quorant::Json::stringify(stored), quorant::Json::stringify(exported.save));

  // Exported again, not opened since: no date, so fileTimestamp null; the name as the file gave.
  select("My_World2");
  exportTo((outside / "again.vlw").string());
  EXPECT_EQ(dialogs->shown()[2].defaultPath, "My World.vlw");
  WorldFile::World again = WorldFile::readWorldFile(read(outside / "again.vlw"));
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.save.get("fileInfo").get("fileTimestamp").isNull());
  // Its id My_World2 is taken too: the number goes after it.
  importFrom(write("Survival.VLW.vlw", read(outside / "again.vlw")));
  EXPECT_EQ(GlobalSave::worldList.get("My_World22").get("name").asString(), "Survival");
}

// A world without save data gives "No Data" and no file; a cancelled dialog writes and shows
// nothing; a file that cannot be written is shown with the reason; a name with a slash is
// proposed as a file name.
TEST_F(MenuFilesTest, ExportsThatCannotBeMadeOrWrittenSaySoAndACancelSaysNothing) {
  storeWorld("w", "a/b");
  GlobalSave::worldList.set("empty", record("Empty", "empty", 200));
  select("empty");
  menu->worldsSaveToFile();
  deliver();
  EXPECT_EQ(dialogText(), "No Data: That world has no save data and cannot load.");
  EXPECT_TRUE(dialogs->shown().empty());
  EXPECT_FALSE(fs::exists(worldFile("empty")));

  select("w");
  dialogs->queue(RecordingDialogs::cancelled());
  menu->worldsSaveToFile();
  deliver();
  EXPECT_EQ(dialogs->shown().back().defaultPath, "a_b.vlw");
  EXPECT_EQ(dialogText(), "");
  EXPECT_TRUE(fs::is_empty(outside));

  exportTo((outside / "no-folder" / "x.vlw").string());
  EXPECT_EQ(dialogText(), "Could Not Save: The world file could not be written: No such file or directory.");
  EXPECT_TRUE(varnel_test::traced("Error: saving a file failed"));
}

// The golden world (every key of the save holding something) exported, imported, both opened
// and saved: the two saves are equal but for the imported one's fileInfo.
TEST_F(MenuFilesTest, TheGoldenWorldComesBackFromItsFileAsItWas) {
  fs::create_directories(dir / "Worlds");
  fs::copy_file(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/golden-world.txt", worldFile("golden"));
  GlobalSave::worldList.set("golden", record("Golden", "golden", 100));
  select("golden");
  exportTo((outside / "Golden.vlw").string());
  importFrom((outside / "Golden.vlw").string());
  ASSERT_TRUE(GlobalSave::worldList.has("golden2")) << dialogText();

  auto openAndSave = [](const std::string& id) {
    std::shared_ptr<varnel::World> loaded;
    varnel::World::openStored(
        id, [&](const std::shared_ptr<varnel::World>& w) { loaded = w; }, nullptr);
    EXPECT_TRUE(loaded) << id;
    if (!loaded) return Dyn();
    loaded->savee();
    loaded->close();
    quorant::LocalStorage::flushSaves();
    Dyn save = quorant::Unserializer::run(platform::Files::readFile(
                                              quorant::LocalStorage::validatePath("Worlds/" + id)))
                   .get("data");
    save.remove("fileInfo");
    return save;
  };
  Dyn original = openAndSave("golden");
  Dyn imported = openAndSave("golden2");
  // Equal as the file's JSON holds values: one kind of number, so a whole float comes back as
  // an integer.
  EXPECT_EQ(quorant::Json::stringify(imported), quorant::Json::stringify(original));
}

// Files from elsewhere that hold no world are refused with "Invalid World", and the storage and
// the settings stay byte for byte as they were; ids made to leave the worlds folder, or to pass
// for a save's temporary, come in as plain names inside it.
TEST_F(MenuFilesTest, HostileFilesAreRefusedOrComeInUnderPlainIds) {
  storeWorld("home", "Home");
  select("home");
  const std::string good = WorldFile::worldFileText(
      quorant::Unserializer::run(read(worldFile("home"))).get("data"), record("Home", "home", 100));
  const std::string invalid =
      "Invalid World: Sorry, that world cannot be loaded. The world format appears to be invalid.";
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  std::vector<Case> cases = {
      {"unencoded", varnel::decodeWorldText(good), invalid},
      {"a list", varnel::encodeWorldText("[1,2,3]"), invalid},
      {"no fileInfo", varnel::encodeWorldText(R"({"health":20})"), invalid},
      {"nested deeply", varnel::encodeWorldText(std::string(5000, '[') + std::string(5000, ']')), invalid},
      {"over the limit", std::string(WorldFile::WORLD_LIMIT + 1, 'x'),
       "Invalid World: That file is too large to be a world."},
  };
  for (size_t cut : {size_t{0}, size_t{1}, size_t{7}, good.size() / 4, good.size() / 2, good.size() - 2})
    cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), invalid});
  const std::map<std::string, std::string> before = storageFiles();
  for (const Case& c : cases) {
    importFrom(write("case.vlw", c.bytes));
    EXPECT_EQ(dialogText(), c.message) << c.name;
    EXPECT_EQ(storageFiles(), before) << c.name;
  }
  // An endless pipe is read to one byte past the limit, no further.
  importFrom("/dev/zero");
  EXPECT_EQ(dialogText(), "Invalid World: That file is too large to be a world.");
  EXPECT_EQ(storageFiles(), before);

  struct Id {
    std::string data;
    std::string id;
  } ids[] = {{"../Varnel", ".._Varnel"}, {"..", "__"},          {"a/b", "a_b"},
             {std::string("a\0c", 3), "a_c"}, {"x.tmp-1-", "x.tmp-1-"}, {"x.tmp-1-", "x.tmp-1-2_"}};
  for (const Id& c : ids) {
    Dyn info = Dyn::record({{"data", c.data}, {"name", "N"}});
    importFrom(write("id.vlw", varnel::encodeWorldText(quorant::Json::stringify(Dyn::record({{"fileInfo", info}})))));
    EXPECT_EQ(dialogText(), "") << c.id;
    EXPECT_TRUE(fs::exists(worldFile(c.id))) << c.id;
    EXPECT_EQ(menu->selectedWorld()->id, c.id);
  }
  EXPECT_EQ(read(dir / "Varnel").find("Invalid"), std::string::npos);
  EXPECT_TRUE(quorant::Unserializer::run(read(dir / "Varnel")).get("worldList").isKeyed());
}

// The world is written before its record: a write that fails leaves neither, and the dialog says
// why.
TEST_F(MenuFilesTest, AnImportThatCannotBeWrittenLeavesNothingAndSaysWhy) {
  storeWorld("w", "W");
  select("w");
  exportTo((outside / "w.vlw").string());
  const std::map<std::string, std::string> before = storageFiles();
  platform::Files::setRenameHookForTests([](const std::string&, const std::string&) { return false; });
  importFrom((outside / "w.vlw").string());
  platform::Files::setRenameHookForTests(nullptr);
  const std::string text = dialogText();
  EXPECT_EQ(text.rfind("Could Not Load: That world could not be added: Cannot replace ", 0), 0u) << text;
  EXPECT_NE(text.find("Input/output error."), std::string::npos) << text;
  EXPECT_FALSE(GlobalSave::worldList.has("w2"));
  EXPECT_EQ(storageFiles(), before);
}

}  // namespace
