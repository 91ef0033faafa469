// Loading worlds: opening a storage entry, the key walk and its readers, bad files and ids, and
// the round trip (a generated world saved, loaded and saved again gives the same text).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "persistence/WorldText.hpp"
#include "platform/Files.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/Json.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Random.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/persistence/WorldGridCopy.hpp"
#include "src/worldgen/GenerationFixture.hpp"
#include "support/TempFolder.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Console.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

// Storage in a scratch folder, every rename (the last step of every write) counted.
class WorldLoadStorage {
 public:
  // The hook takes over the rename itself, so it has to move the file and return true; without the
  // move no written entry would reach its final name. It captures this, so it must not outlive the
  // object: every setUp needs its tearDown.
  void setUp(const char* name) {
    dir = varnel_test::freshTempFolderForTest(name);
    quorant::LocalStorage::setDirectory(dir.string());
    quorant::ExitListeners::reset();
    platform::Files::setRenameHookForTests([this](const std::string& from, const std::string& to) {
      ++writes;
      std::filesystem::rename(from, to);
      return true;
    });
  }
  // The flush comes first, while the scratch folder and the counting hook are still in place;
  // after that the hook, which points at this object, is taken out, and the folder is removed
  // last.
  void tearDown() {
    quorant::LocalStorage::flushSaves();
    platform::Files::setRenameHookForTests(nullptr);
    quorant::ExitListeners::reset();
    quorant::LocalStorage::setDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path file(const std::string& id) const { return dir / "Worlds" / id; }
  std::string text(const std::string& id) const { return platform::Files::readFile(file(id).string()); }
  // Writes straight through a stream and not through platform::Files, so preparing a file leaves
  // the count in writes as it was. The stream is a temporary and closes at the end of the
  // statement, so the bytes are in the file before the caller opens the entry.
  void writeRaw(const std::string& id, const std::string& bytes) const {
    std::filesystem::create_directories(dir / "Worlds");
    std::ofstream(file(id), std::ios::binary) << bytes;
  }
  // An entry holding {"data": save}.
  void writeSave(const std::string& id, const Dyn& save) const {
    writeRaw(id, quorant::Serializer::run(Dyn::map({{"data", save}})));
  }

  std::filesystem::path dir;
  // Starts at 0 for each test, as the fixture object is made anew. Tests that save first take the
  // number before a step and compare it after.
  int writes = 0;
};

// What opening a world by id did: which continuation ran, and the World it got.
struct WorldLoadOutcome {
  // Set from what openStored returns, not from the continuation's argument; worldLoadOpen checks
  // that the two are one object.
  std::shared_ptr<varnel::World> world;
  // Counters and not flags, so a continuation that ran twice would show as 2.
  int loaded = 0;
  // Also counts the opening of a new world: a missing entry and a refused one both give 1 here,
  // and World::opened (NEW or REFUSED) tells them apart.
  int notLoaded = 0;
};

// Both continuations note the world they were handed in seen, and the check follows as soon as
// openStored returns. It therefore also demands that one of them ran during the call: otherwise
// seen is still null and differs from the returned world.
WorldLoadOutcome worldLoadOpen(const std::string& id) {
  WorldLoadOutcome out;
  std::shared_ptr<varnel::World> seen;
  out.world = varnel::World::openStored(
      id, [&](const std::shared_ptr<varnel::World>& w) { ++out.loaded, seen = w; },
      [&](const std::shared_ptr<varnel::World>& w) { ++out.notLoaded, seen = w; });
  EXPECT_EQ(seen, out.world) << "the continuation gets the owner";
  return out;
}

// Read in binary, as the storage files are compared byte for byte and a newline translation would
// change the text. A file that cannot be opened gives an empty string.
std::string worldLoadFreshGolden() {
  std::ifstream in(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/fresh-world.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a World made in memory, without a storage of its own, on top of the scratch
// folder. Tests either hand a save object to load, which touches no file, or go through
// worldLoadOpen, which makes a second World from an entry. A test that wants the fixture's world
// written must open a saveStorage for it first.
class WorldLoad : public testing::Test {
 protected:
  // The order matters: folder, console history, block data and random source are global state, and
  // they are set before the World is made so that its construction already sees them. With the
  // source fixed at 0.5, whatever is drawn at random comes out the same in each run, which the
  // comparisons with stored texts need.
  void SetUp() override {
    storage.setUp("worldload");
    varnel::Console::resetHistory();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    quorant::Random::setSource([] { return 0.5; });
    world = std::make_shared<varnel::World>();
  }
  // The world is released before the scratch folder goes, so anything it still does on destruction
  // meets the storage it was used with. The global random source and block data are put back for
  // the tests that follow.
  void TearDown() override {
    world.reset();
    storage.tearDown();
    quorant::Random::reset();
    varnel::BlockData::reset();
  }
  // A current save object holding the given keys (worldVer added, so nothing is upgraded).
  static Dyn current(std::initializer_list<std::pair<std::string_view, Dyn>> keys) {
    // The version is set after the given keys, so the helper's own "worldVer" is the one that
    // stands.
    Dyn save = Dyn::record(keys);
    save.set("worldVer", Dyn("1.31.1"));
    return save;
  }
  // Replaces the whole save object and reads it at once. With no scene given, the save's
  // "sceneNum" picks the scene; a given number goes before it. The world is not made anew, so a
  // second load in one test also shows what loading clears.
  void load(const Dyn& save, std::optional<int32_t> scene = std::nullopt) {
    world->worldData = save;
    world->loadScene(scene);
  }

  WorldLoadStorage storage;
  std::shared_ptr<varnel::World> world;
};

// Follows one entry through its life: opened while missing, left alone at exit, written by the
// first save, then reopened with its values. The second half turns to entries that must be
// refused, and checks after an exit run and a flush that their bytes are unchanged.
TEST_F(WorldLoad, ANewWorldWritesNothingBeforeItsFirstSaveAndAStoredOneIsReadWithoutAWrite) {
  WorldLoadOutcome fresh = worldLoadOpen("w1");
  EXPECT_EQ(fresh.notLoaded, 1);
  EXPECT_EQ(fresh.loaded, 0);
  EXPECT_EQ(fresh.world->opened, varnel::World::Opened::NEW);
  EXPECT_EQ(storage.writes, 0);
  EXPECT_FALSE(std::filesystem::exists(storage.file("w1")));
  EXPECT_FALSE(fresh.world->loadingWorld);
  // The exit listener is what would write the entry at the program's end, so a world not yet saved
  // must have none.
  EXPECT_FALSE(fresh.world->saveStorage->hasExitListener());
  // Nor at the program's end, before a first save.
  EXPECT_TRUE(quorant::ExitListeners::runOnce(0));
  EXPECT_EQ(storage.writes, 0);
  quorant::ExitListeners::reset();
  // The first save writes it; the first-written continuation runs once, after it.
  int firstWritten = 0;
  // The comparison sits inside the continuation to show that the complete file is already on disk
  // when it runs. The fixed random source is what lets the text equal a stored one.
  fresh.world->whenFirstWritten([&] {
    ++firstWritten;
    EXPECT_EQ(storage.text("w1"), worldLoadFreshGolden());
  });
  fresh.world->savee();
  EXPECT_EQ(firstWritten, 1);
  // A second save must leave the count at 1: the continuation belongs to the first write and is
  // not kept for later ones.
  fresh.world->savee();
  EXPECT_EQ(firstWritten, 1);

  // Both values differ from those of a new world (health starts at 20), so they can come from the
  // file alone. 12.25 has an exact binary form, which allows the plain equality check further
  // down.
  fresh.world->health = 7;
  fresh.world->worldX = 12.25;
  fresh.world->savee();
  // Taken after the last save, so the comparison covers the opening alone.
  int before = storage.writes;
  WorldLoadOutcome again = worldLoadOpen("w1");
  EXPECT_EQ(again.loaded, 1);
  EXPECT_EQ(storage.writes, before) << "a current save is not written back";
  EXPECT_EQ(again.world->health, 7);
  EXPECT_EQ(again.world->worldX, 12.25);
  EXPECT_TRUE(again.world->saveStorage);
  EXPECT_EQ(again.world->opened, varnel::World::Opened::LOADED);

  // Only a missing file is a new world: a file that reads but holds no save object, or a save
  // object that is no record, is refused and stays; and where the caller expects a file (the
  // world list), a missing one is refused too, with nothing written.
  const std::vector<std::pair<std::string, std::string>> notWorlds = {
      {"flipped", quorant::Serializer::run(Dyn::map({{"dbta", Dyn::record({{"worldVer", Dyn("1.31.1")}})}}))},
      {"empty", quorant::Serializer::run(Dyn::map())},
      {"text", quorant::Serializer::run(Dyn::map({{"data", Dyn("a world")}}))}};
  // The first entry holds a proper save object, but under a key other than "data"; the second has
  // no key; the third has the key with a text under it. Each is a readable file, so what refuses
  // it is its content, not a parse error.
  for (const auto& [id, bytes] : notWorlds) {
    SCOPED_TRACE(id);
    storage.writeRaw(id, bytes);
    WorldLoadOutcome out = worldLoadOpen(id);
    EXPECT_EQ(out.notLoaded, 1);
    EXPECT_EQ(out.world->opened, varnel::World::Opened::REFUSED);
    // A refused world is still returned, but without a storage, so it has no entry through which
    // it could replace the file.
    EXPECT_FALSE(out.world->saveStorage);
    EXPECT_EQ(storage.text(id), bytes);
  }
  varnel::World::OpenOptions listed;
  listed.missingIsNew = false;
  listed.name = "Gone";
  // Null continuations are accepted here; the outcome is read from the returned world instead. The
  // display name in the options ends up as fileName, so the refused world still carries a name
  // although no file gave one.
  std::shared_ptr<varnel::World> gone = varnel::World::openStored("gone", nullptr, nullptr, listed);
  EXPECT_EQ(gone->opened, varnel::World::Opened::REFUSED);
  EXPECT_EQ(gone->fileName, "Gone");
  EXPECT_FALSE(gone->saveStorage);
  // The exit listeners and the pending saves are both run before looking, since a write put off
  // until then would otherwise be missed.
  EXPECT_TRUE(quorant::ExitListeners::runOnce(0));
  quorant::LocalStorage::flushSaves();
  EXPECT_FALSE(std::filesystem::exists(storage.file("gone")));
  for (const auto& [id, bytes] : notWorlds) EXPECT_EQ(storage.text(id), bytes);
  EXPECT_TRUE(varnel_test::traced("holds no save object (no key \"data\")"));
}

// Bad input never costs the file: a cut or corrupt file, a file of another shape, a refused id.
TEST_F(WorldLoad, UnreadableFilesAndRefusedIdsAreLeftAsTheyAre) {
  // A real save is the starting point, so the cut files are correct up to the point where they end
  // and the reader gets some way into them before it fails.
  const std::string golden = worldLoadFreshGolden();
  std::vector<std::pair<std::string, std::string>> files;  // id, bytes
  // The step is a little more than a 37th of the text, which gives at most 37 cuts whatever its
  // size: for 3700 bytes the step is 101 and the cuts fall at 1, 102, 203 and so on up to 3637.
  // The added 1 also keeps the step above zero for a very short text.
  for (size_t cut = 1; cut < golden.size(); cut += golden.size() / 37 + 1)
    files.emplace_back("cut" + std::to_string(cut), golden.substr(0, cut));
  // The cut closest to a whole file, which the even steps above need not hit.
  files.emplace_back("lastbyte", golden.substr(0, golden.size() - 1));
  // This one and the next parse without trouble; they are refused because the outer value is no
  // map, or because "data" holds a number.
  files.emplace_back("list", quorant::Serializer::run(Dyn::array({Dyn(1), Dyn(2)})));
  files.emplace_back("number", quorant::Serializer::run(Dyn::map({{"data", Dyn(5)}})));
  // The length is given by hand and counts the literal's closing zero byte: 2 control bytes, 10
  // characters, one high byte and the zero make 14. The file thus also holds a zero byte.
  files.emplace_back("garbage", std::string("\x01\x02not a save\xff", 14));
  for (const auto& [id, bytes] : files) {
    SCOPED_TRACE(id);
    storage.writeRaw(id, bytes);
    WorldLoadOutcome out = worldLoadOpen(id);
    EXPECT_EQ(out.notLoaded, 1);
    EXPECT_EQ(out.loaded, 0);
    EXPECT_FALSE(out.world->saveStorage);
    EXPECT_EQ(storage.text(id), bytes);
  }
  // Ids become file names under "Worlds", so separators of either kind, the two dot names and the
  // empty id have to be turned down before a path is made from them.
  for (const std::string id : {"a/b", "..", ".", "", "x\\y"}) {
    SCOPED_TRACE(id);
    WorldLoadOutcome out = worldLoadOpen(id);
    EXPECT_EQ(out.notLoaded, 1);
    EXPECT_FALSE(out.world->saveStorage);
  }
  quorant::ExitListeners::runOnce(0);
  EXPECT_EQ(storage.writes, 0);
  // Had "a/b" been used as a path, a folder could have been left behind even without a finished
  // write.
  EXPECT_FALSE(std::filesystem::exists(storage.dir / "a"));
  EXPECT_TRUE(varnel_test::traced("cannot be opened"));
}

// A save holds the keys of several scenes side by side, told apart by the digit at their end. The
// two grids differ in id and in height, and the two zombie counts differ, so a value taken from
// the wrong scene shows at once.
TEST_F(WorldLoad, OnlyTheKeysOfTheSceneLoadedAreRead) {
  // Grids are lists of columns: the outer index is x and the inner one y. Here there is a single
  // column with one cell, while grid2 has two cells in its column, so (0, 1) exists in scene 2
  // alone.
  Dyn grid1 = Dyn::array({Dyn::array({Dyn("r")})});
  Dyn grid2 = Dyn::array({Dyn::array({Dyn("n"), Dyn("n")})});
  Dyn save = current({{"scene1", grid1}, {"scene2", grid2}, {"zombieNum1", Dyn(4)}, {"zombieNum2", Dyn(9)},
                      {"health", Dyn(5)}, {"sceneNum", Dyn(2)}});
  load(save);
  EXPECT_EQ(world->sceneNum, 2);
  EXPECT_EQ(world->getFG(0, 1), "n");
  EXPECT_EQ(world->zombieNum, 9);
  EXPECT_EQ(world->health, 5);
  // Checks identity and not equal content: the grid of the scene not loaded must still be the very
  // same object, neither copied nor rebuilt.
  EXPECT_TRUE(world->worldData.get("scene1").same(grid1)) << "other scenes stay untouched";

  // The argument wins over the 2 stored in "sceneNum".
  load(save, 1);
  EXPECT_EQ(world->getFG(0, 0), "r");
  EXPECT_EQ(world->zombieNum, 4);
  // After scene 1 was open, 0 leads back to the save's own "sceneNum", 2, and does not keep the
  // scene that was last loaded.
  load(save, 0);
  EXPECT_EQ(world->sceneNum, 2) << "0 means no scene given";

  // A key without a digit belongs to every scene.
  load(current({{"scene", grid2}, {"zombieNum2", Dyn(4)}, {"sceneNum", Dyn(2)}}));
  EXPECT_EQ(world->getFG(0, 1), "n");
  EXPECT_EQ(world->zombieNum, 4);
  // A null scene number falls back to scene 1, the overworld.
  load(current({{"sceneNum", Dyn()}}));
  EXPECT_EQ(world->sceneNum, 1);
}

// The numbers cover far too large, negative, the largest int, the first one past the three scenes,
// and a text. In each case the digit used for the other keys must be 1 as well, which the zombie
// count from "zombieNum1" shows.
TEST_F(WorldLoad, ASceneNumberThatNamesNoSceneOpensTheOverworldWithALine) {
  Dyn grid1 = Dyn::array({Dyn::array({Dyn("r")})});
  for (Dyn number : {Dyn(99), Dyn(-5), Dyn(2147483647), Dyn(4), Dyn("nether")}) {
    SCOPED_TRACE(number.toString());
    // Cleared for every number, as a line left from the number before would satisfy the check
    // below.
    varnel_test::clearTrace();
    load(current({{"scene1", grid1}, {"zombieNum1", Dyn(4)}, {"sceneNum", number}}));
    EXPECT_EQ(world->sceneNum, 1);
    EXPECT_EQ(world->getFG(0, 0), "r");
    EXPECT_EQ(world->zombieNum, 4);
    EXPECT_TRUE(varnel_test::traced("names no scene; the overworld opens"));
  }
}

TEST_F(WorldLoad, ValueSettersReadIntegersTruthsNumbersAndTexts) {
  // One stored value under one key, and a test of the field it should have set. Keeping the check
  // as a function lets fields of different types share one table.
  struct Case {
    const char* key;
    Dyn stored;
    std::function<bool(const varnel::World&)> check;
  };
  // Integers drop the fraction towards zero (7.9 gives 7, -7.9 gives -7), stop at the int limits
  // (1e300 gives 2147483647) and take the leading number of a text, so "  12 hearts" gives 12 and
  // "0x10" gives 0. NaN and null give 0. For fly, 0.5 and "true" count as false while 2 counts as
  // true. The selected slot falls back to 0 when the stored one, here 40, is out of range.
  const Case cases[] = {
      {"health", Dyn(), [](const varnel::World& w) { return w.health == 0; }},
      {"health", Dyn(7.9), [](const varnel::World& w) { return w.health == 7; }},
      {"health", Dyn(-7.9), [](const varnel::World& w) { return w.health == -7; }},
      {"health", Dyn(1e300), [](const varnel::World& w) { return w.health == 2147483647; }},
      {"health", Dyn(-1e300), [](const varnel::World& w) { return w.health == -2147483647 - 1; }},
      {"health", Dyn(std::nan("")), [](const varnel::World& w) { return w.health == 0; }},
      {"health", Dyn("  12 hearts"), [](const varnel::World& w) { return w.health == 12; }},
      {"health", Dyn("1234567890123456789012345678901234567890"),
       [](const varnel::World& w) { return w.health == 2147483647; }},
      {"health", Dyn("0x10"), [](const varnel::World& w) { return w.health == 0; }},
      {"health", Dyn(true), [](const varnel::World& w) { return w.health == 1; }},
      {"fly", Dyn(), [](const varnel::World& w) { return !w.fly; }},
      {"fly", Dyn("true"), [](const varnel::World& w) { return !w.fly; }},
      {"fly", Dyn(0.5), [](const varnel::World& w) { return !w.fly; }},
      {"fly", Dyn(2), [](const varnel::World& w) { return w.fly; }},
      {"worldX", Dyn(), [](const varnel::World& w) { return w.worldX == 0; }},
      {"worldX", Dyn("inf"), [](const varnel::World& w) { return w.worldX == 0; }},
      {"worldX", Dyn(" -2.5e1m"), [](const varnel::World& w) { return w.worldX == -25; }},
      {"difficulty", Dyn(), [](const varnel::World& w) { return w.difficulty.empty(); }},
      {"seedNum", Dyn(2.5), [](const varnel::World& w) { return w.seedNum == "2.5"; }},
      {"cheats", Dyn(true), [](const varnel::World& w) { return w.cheats == true; }},
      {"cheats", Dyn(-1), [](const varnel::World& w) { return !w.cheats; }},
      {"flameballNum", Dyn(6), [](const varnel::World& w) { return w.flameballNum == 6; }},
      {"selectedInventoryItem", Dyn(5), [](const varnel::World& w) { return w.selectedInventoryItem == 5; }},
      {"selectedInventoryItem", Dyn(40), [](const varnel::World& w) { return w.selectedInventoryItem == 0; }},
  };
  // All cases load into the same world, so a key that was passed over would leave the value of an
  // earlier case or the default standing. The null health is such a check: it must give 0 and not
  // the 20 of a new world.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString());
    load(current({{c.key, c.stored}}));
    EXPECT_TRUE(c.check(*world));
  }
}

// Two keys hold values of the wrong shape, with good keys between and after them. A reader that
// fails must cost its own key and nothing more: health and the spear still arrive.
TEST_F(WorldLoad, AFailingReaderIsTracedByItsKeyAndTheRestStillLoad) {
  Dyn arrow = Dyn::record({{"x", Dyn(1.5)}});
  load(current({{"arrows1", Dyn::array({arrow})},
                {"health", Dyn(3)},
                {"spears1", Dyn::record({{"s1", arrow}})},
                {"biomeList", Dyn(4)},
                {"unknownKey", Dyn(1)}}));
  EXPECT_TRUE(varnel_test::traced("Error parsing arrows1; the value is not a map"));
  EXPECT_TRUE(varnel_test::traced("Error parsing biomeList; the value is not a list"));
  EXPECT_EQ(world->arrows.size(), 0u);
  // The field must still be a map after the failure, not the list from the save, since it is used
  // by string keys elsewhere.
  EXPECT_TRUE(world->arrows.isMap());
  EXPECT_EQ(world->health, 3);
  EXPECT_EQ(world->spears.size(), 1u);
  int errors = 0;
  // rfind with position 0 matches at the start of the line only, and the resulting bool adds 0 or
  // 1. The two lines expected are those for "arrows1" and "biomeList".
  for (const auto& line : varnel_test::traceLines()) errors += line.message.rfind("Error", 0) == 0;
  EXPECT_EQ(errors, 2) << "unknown keys, sceneNum and worldVer say nothing";
}

// Loads one save with a well-formed and a misshapen entry for many keys, then checks each field.
// Some readers convert an entry, some put null in its place and some leave it out; which of these
// happens differs from key to key, so a change to one reader should be held against its own lines
// here.
TEST_F(WorldLoad, MapAndListReadersShapeTheirEntries) {
  // Each slot's count equals its index, so the check on slot 44 shows that the list was cut at the
  // end and not shifted.
  Dyn slots = Dyn::array();
  for (int i = 0; i < 50; ++i) slots.push(Dyn::array({Dyn("r"), Dyn(i), Dyn(0), Dyn::record()}));
  load(current({
      {"wheat1", Dyn::record({{"blockX1Y1", Dyn(2.9)}, {"blockX2Y1", Dyn(-2.9)}, {"blockX3Y1", Dyn(true)},
                              {"blockX4Y1", Dyn()}})},
      {"firstTimes1", Dyn::record({{"blockX1Y1", Dyn(0.5)}, {"blockX2Y1", Dyn(1)}})},
      {"signs1", Dyn::record({{"blockX1Y1", Dyn(12)}, {"blockX2Y1", Dyn()}})},
      {"rafts1", Dyn::record({{"raft55", Dyn::array()}, {"9", Dyn::array()}, {"ab", Dyn::array()},
                              {"raftm", Dyn::record()}})},
      {"armors", Dyn::array({Dyn::array({Dyn("ic"), Dyn(3), Dyn::record()}), Dyn(),
                             Dyn::array({Dyn(""), Dyn(1), Dyn::record()})})},
      {"inventoryList", slots},
      {"portalCoords", Dyn::array({Dyn(3)})},
      {"spawnPoint1", Dyn("here")},
      {"toGrow1", Dyn::record({{"blockX5Y5", Dyn(false)}})},
      {"effects", Dyn::array()},
      {"fileInfo", Dyn::record({{"date", Dyn(0)}, {"name", Dyn("a/b:c")}})},
      {"loadedSkins", Dyn::record({{"s", Dyn(1)}})},
      {"xpOrbs1", Dyn::record({{"xpOrb1", Dyn::array({Dyn("xpOrb1"), Dyn(0.0)})}, {"b", Dyn::array({Dyn(3)})},
                               {"xpOrb2", Dyn::array({Dyn("xpOrb2")})}})},
      {"states1", Dyn::record({{"blockX1Y2", Dyn("a")}, {"blockX1Y2_2", Dyn("b")}, {"blockX1Y2_3", Dyn("c")},
                               {"ender", Dyn(1)}})},
      {"snowRegions", Dyn::record({{"12", Dyn(true)}, {"x", Dyn(true)}})},
      {"water1", Dyn::record({{"blockX1Y1", Dyn::array({Dyn(9.5), Dyn("3")})}, {"blockX2Y1", Dyn(4)}})},
  }));
  // The wheat values are turned into integers: 2.9 to 2, -2.9 to -2, true to 1 and null to 0. The
  // null entry stays present as a 0 and is not dropped.
  EXPECT_TRUE(world->wheat.get(1, 1).deepEquals(Dyn(2)));
  EXPECT_TRUE(world->wheat.get(2, 1).deepEquals(Dyn(-2)));
  EXPECT_TRUE(world->wheat.get(3, 1).deepEquals(Dyn(1)));
  EXPECT_TRUE(world->wheat.get(4, 1).deepEquals(Dyn(0)));
  // 0.5 reads as false and 1 as true, the same outcome as for the single truth values.
  EXPECT_TRUE(world->firstTimes.get(1, 1).deepEquals(Dyn(false)));
  EXPECT_TRUE(world->firstTimes.get(2, 1).deepEquals(Dyn(true)));
  EXPECT_TRUE(world->signs.get(1, 1).deepEquals(Dyn("12")));
  // A null sign keeps its key, which is why has is asked as well: get alone gives null for an
  // absent key too.
  EXPECT_TRUE(world->signs.has(2, 1) && world->signs.get(2, 1).isNull());
  // Keys without the prefix get it: "9" becomes "raft9" and "ab" becomes "raftab", while "raft55"
  // and "raftm" stay as they are. The value under "raftm" is a record and not a list, so the key
  // remains with a null.
  EXPECT_EQ(world->rafts.keys(), (std::vector<std::string>{"raft55", "raft9", "raftab", "raftm"}));
  EXPECT_TRUE(world->rafts.get("raftm").isNull());
  // The stored list has three entries and is filled up to the four armor places. The null entry,
  // the one with an empty type and the added fourth all read as the empty piece.
  ASSERT_EQ(world->armors.size(), 4u);
  EXPECT_EQ(world->armors.get(0).get(0).asString(), "ic");
  for (int i = 1; i < 4; ++i)
    EXPECT_TRUE(world->armors.get(i).deepEquals(varnel::ArmorView::emptyPiece()));
  // 50 stored slots are cut to the 45 the inventory has; a shorter list is filled up to 45 in the
  // second load below.
  EXPECT_EQ(world->inventoryList.size(), 45u);
  EXPECT_EQ(world->inventoryList.get(44).get(1).asInt(), 44);
  EXPECT_EQ(world->portalCoords->x, 3);
  EXPECT_EQ(world->portalCoords->y, 0);
  EXPECT_EQ(world->spawnPoint.x, 0);
  // Stored as false and read as true: for this map the presence of the key is what counts.
  EXPECT_TRUE(world->toGrow.get(5, 5).deepEquals(Dyn(true)));
  EXPECT_EQ(world->effects.size(), 0u);
  // The slash and the colon are taken out of the stored name: "a/b:c" becomes "abc".
  EXPECT_EQ(world->fileName, "abc");
  EXPECT_EQ(world->lastSaveDate, 0);
  EXPECT_EQ(world->loadedSkins.size(), 0u);
  // The entry kept has its name and a number after it; "b" starts with a number and "xpOrb2" has
  // nothing but its name, and both are left out.
  EXPECT_EQ(world->xpOrbs.keys(), std::vector<std::string>{"xpOrb1"});
  // One stored map feeds three fields: a plain cell key goes to states, the ending _2 to states2
  // and _3 to states3. "ender" names no cell and is reported in the trace.
  EXPECT_TRUE(world->states.get(1, 2).deepEquals(Dyn("a")));
  EXPECT_TRUE(world->states2.get(1, 2).deepEquals(Dyn("b")));
  EXPECT_TRUE(world->states3.get(1, 2).deepEquals(Dyn("c")));
  EXPECT_TRUE(varnel_test::traced("entries of \"states1\" name no cell"));
  EXPECT_TRUE(world->snowRegions.get(12).asBool());
  EXPECT_EQ(world->snowRegions.size(), 1u);
  // Both parts become integers, 9.5 to 9 and the text "3" to 3. An entry that is no list, such as
  // the 4 at (2, 1), reads as null.
  EXPECT_TRUE(world->water.get(1, 1).deepEquals(Dyn::array({Dyn(9), Dyn(3)})));
  EXPECT_TRUE(world->water.get(2, 1).isNull());

  load(current({{"inventoryList", Dyn::array({Dyn::array({Dyn("r"), Dyn(1)})})},
                {"portalCoords", Dyn::array({Dyn(std::nan("")), Dyn(4)})}}));
  EXPECT_EQ(world->inventoryList.size(), 45u);
  EXPECT_TRUE(world->inventoryList.get(1).isNull());
  // NaN in one coordinate gives no point at all, unlike a missing coordinate, which reads as 0:
  // [3] above gave (3, 0) and the empty list below gives x = 0.
  EXPECT_FALSE(world->portalCoords);
  load(current({{"portalCoords", Dyn::array()}, {"fileInfo", Dyn::record({{"date", Dyn(0)}})}}));
  EXPECT_EQ(world->portalCoords->x, 0);
  // With "fileInfo" present but no name in it, the file name is the text "null" and not an empty
  // one.
  EXPECT_EQ(world->fileName, "null");
}

// A drop is a list of seven values in fixed places, and a keyed drop must come out in the same
// form, since later code reads drops by index. What fits neither form is left out with a line
// naming its key.
TEST_F(WorldLoad, DropsAreReadAsPositionalRecordsAndKeyedOnesOfOlderSavesAreTurnedSo) {
  Dyn item = Dyn::array({Dyn("dye"), Dyn(3), Dyn(2), Dyn::record({{"type", "red"}})});
  Dyn positional = Dyn::array({Dyn(1.5), Dyn(-9.0), Dyn("dt"), Dyn(4), Dyn(0), Dyn(2), Dyn::record()});
  load(current({{"drops1", Dyn::map({{"drop1", positional},
                                     {"drop2", Dyn::record({{"item", item}, {"x", 3.5}, {"y", -12.0}})},
                                     {"drop3", Dyn("no drop")},
                                     {"drop4", Dyn::record({{"x", 1}})}})}}),
       1);
  EXPECT_EQ(world->drops.keys(), (std::vector<std::string>{"drop1", "drop2"}));
  EXPECT_TRUE(varnel_test::traced("the drop \"drop3\" is not a drop record; left out"));
  EXPECT_TRUE(varnel_test::traced("the drop \"drop4\" is not a drop record; left out"));
  // The item [dye, 3, 2, data] is taken apart: its type goes to place 2, its second value, 3, to
  // place 5 and its third, 2, to place 4. These two change order on the way. Place 3, which the
  // keyed form has no value for, starts at 0.
  Dyn turned = world->drops.get("drop2");
  ASSERT_TRUE(turned.isArray());
  ASSERT_EQ(turned.size(), 7u);
  EXPECT_EQ(turned.get(0).asFloat(), 3.5);
  EXPECT_EQ(turned.get(1).asFloat(), -12);
  EXPECT_EQ(turned.get(2).toString(), "dye");
  EXPECT_EQ(turned.get(3).asInt(), 0) << "no second lived";
  EXPECT_EQ(turned.get(4).asInt(), 2);
  EXPECT_EQ(turned.get(5).asInt(), 3);
  EXPECT_EQ(turned.get(6).get("type").toString(), "red");

  // Drops and orbs as they are saved come back the same.
  Dyn orb = Dyn::array({Dyn("xpOrb7"), Dyn(1.0), Dyn(-2.0), Dyn(0.5), Dyn(-0.5), Dyn(4.0), Dyn(15000)});
  world->xpOrbs.set("xpOrb7", orb);
  world->saveStorage = quorant::LocalStorage::open("drops", "Worlds");
  world->savee();
  // Feeds the object the save has just built back into the loader, so writer and reader are
  // checked against each other. The turned drop must survive as well, now in its positional form.
  load(world->worldData, 1);
  EXPECT_EQ(quorant::Json::stringify(world->drops), quorant::Json::stringify(Dyn::map({{"drop1", positional},
                                                                                        {"drop2", turned}})));
  EXPECT_EQ(quorant::Json::stringify(world->xpOrbs.get("xpOrb7")), quorant::Json::stringify(orb));
}

// Chests and carts are two fields in the world but share one map in the save, "chests" with the
// scene's digit. Cell keys such as "blockX3Y1" go back to chests and other names to cartChests, so
// a cart's name must not look like a cell key.
TEST_F(WorldLoad, ChestCartsKeepTheirContentsBesideTheChests) {
  Dyn item = Dyn::array({Dyn("d"), Dyn(4), Dyn(0), Dyn::record()});
  world->saveStorage = quorant::LocalStorage::open("carts", "Worlds");
  world->chests.set(3, 1, Dyn::array({item}));
  world->cartChests.set("cart7", Dyn::array({Dyn(), item}));
  world->savee();
  Dyn saved = world->worldData.get("chests1");
  EXPECT_TRUE(saved.has("blockX3Y1"));
  EXPECT_EQ(saved.get("cart7").get(1).get(1).asInt(), 4);

  // Read back with no line about keys left out: a key that names no cell is a cart's.
  load(current({{"chests1", Dyn::map({{"blockX3Y1", Dyn::array({item})}, {"cart7", Dyn::array({item})},
                                      {"blockX3Y1_2", Dyn::array({item})}})}}),
       1);
  EXPECT_EQ(world->chests.size(), 1u);
  // "blockX3Y1_2" is not a plain cell key either, but its form marks a layer of a cell, so it must
  // not turn up as a cart.
  EXPECT_EQ(world->cartChests.keys(), std::vector<std::string>{"cart7"}) << "a layer key stays left out";
  EXPECT_EQ(world->cartChests.get("cart7").get(0).get(0).toString(), "d");
  // An empty map has no entry to overwrite "cart7" with, so the field has to be cleared by the
  // load itself.
  load(current({{"chests1", Dyn::map()}}), 1);
  EXPECT_EQ(world->cartChests.size(), 0u) << "the scene's carts only";
}

// Shares one stored map between cells and named entities as the chests do. The cell's 5 and the
// fuse's 150 differ, so a mix-up of the two fields would show in the values.
TEST_F(WorldLoad, LitTntFusesSitBesideThePlayingTntCells) {
  world->saveStorage = quorant::LocalStorage::open("fuses", "Worlds");
  world->playingTNT.set(3, 1, Dyn(5));
  world->litTNTFuses.set("fallingBlock9", Dyn(150));
  world->savee();
  Dyn saved = world->worldData.get("playingTNT1");
  EXPECT_EQ(saved.get("blockX3Y1").asInt(), 5);
  EXPECT_EQ(saved.get("fallingBlock9").asInt(), 150);
  load(world->worldData, 1);
  EXPECT_EQ(world->playingTNT.get(3, 1).asInt(), 5);
  EXPECT_EQ(world->litTNTFuses.keys(), std::vector<std::string>{"fallingBlock9"});
  EXPECT_EQ(world->litTNTFuses.get("fallingBlock9").asInt(), 150);
  // The fuse of the scene loaded before must be gone although the new map names none.
  load(current({{"playingTNT1", Dyn::map()}}), 1);
  EXPECT_EQ(world->litTNTFuses.size(), 0u);
}

// The third map shared in this way: burning cells by cell key, burning entities by their name.
// Each field must get its own entry back and not the other's, which the size of 1 and the exact
// key list check.
TEST_F(WorldLoad, BurningEntitiesSitBesideTheBurningCells) {
  world->saveStorage = quorant::LocalStorage::open("burning", "Worlds");
  world->onFire.set(3, 1, Dyn(true));
  world->burningEntities.set("mob4", Dyn(true));
  world->savee();
  Dyn saved = world->worldData.get("onFire1");
  EXPECT_TRUE(saved.has("blockX3Y1"));
  EXPECT_TRUE(saved.get("mob4").truthy());
  load(current({{"onFire1", Dyn::map({{"blockX3Y1", Dyn(true)}, {"mob4", Dyn(true)}})}}), 1);
  EXPECT_EQ(world->onFire.size(), 1u);
  EXPECT_EQ(world->burningEntities.keys(), std::vector<std::string>{"mob4"});
}

// Things are put into the world before the load, so the empty maps afterwards are the work of
// loading: the save itself holds no key for mobs or water.
TEST_F(WorldLoad, AGridIsReadCellByCellAndLoadingClearsTheLastScene) {
  world->mobs.set("old", Dyn::record());
  world->water.set(3, 3, Dyn::array({Dyn(1), Dyn(1)}));
  // Three columns: null, five cells, and an empty list. Null and the empty list both read as a
  // column without cells, yet still count towards the width of 3, so that later columns keep their
  // x.
  load(current({{"scene1", Dyn::array({Dyn(), Dyn::array({Dyn("r"), Dyn(), Dyn(7), Dyn("air"), Dyn("dt")}),
                                       Dyn::array()})}}));
  EXPECT_EQ(world->mobs.size(), 0u);
  EXPECT_EQ(world->water.size(), 0u);
  EXPECT_EQ(world->scene.width(), 3u);
  EXPECT_EQ(world->scene.column(0).size(), 0u);
  EXPECT_EQ(world->scene.column(1).size(), 5u);
  EXPECT_EQ(world->getFG(1, 0), "r");
  EXPECT_EQ(world->getFG(1, 2), "air");
  EXPECT_EQ(world->getFG(1, 4), "dt");
  // The count is 1, for the number 7: a null cell means air and the text "air" is a known id, so
  // neither is reported.
  EXPECT_TRUE(varnel_test::traced("1 cells of \"scene1\" hold no block id"));
  // Whatever the load could not take over as it was, the next save writes as the grid holds it.
  world->savee();
  Dyn saved = world->worldData.get("scene1");
  EXPECT_TRUE(saved.deepEquals(
      Dyn::array({Dyn(), Dyn::array({Dyn("r"), Dyn(), Dyn(), Dyn(), Dyn("dt")}), Dyn()})));
}

// fromFileData returns the world itself on success and null on failure. A failure at any stage, be
// it the encoding, the JSON or the outer value not being an object, must leave the save object
// that was there before.
TEST_F(WorldLoad, AnImportedFileTextBecomesTheSaveObject) {
  using varnel::encodeWorldText;
  // The second argument turns off loading, so health keeps the 20 of a new world while the save
  // object already says 4.
  EXPECT_EQ(world->fromFileData(encodeWorldText("{\"health\": 4, \"worldVer\": \"1.31.1\"}"), false), world.get());
  EXPECT_EQ(world->health, 20) << "without load only the save object is set";
  EXPECT_EQ(world->getSaveData("health").asInt(), 4);
  EXPECT_EQ(world->fromFileData(encodeWorldText("{\"health\": 6, \"worldVer\": \"1.31.1\"}")), world.get());
  EXPECT_EQ(world->health, 6);
  // Taken after the last good import, so the identity check at the end covers all the failing
  // calls together.
  Dyn before = world->worldData;
  EXPECT_EQ(world->fromFileData(encodeWorldText("{\"health\": ")), nullptr);
  // Valid JSON, but a list: a save must be an object with keys.
  EXPECT_EQ(world->fromFileData(encodeWorldText("[1, 2]")), nullptr);
  // Text that is not encoded, or no text at all.
  EXPECT_EQ(world->fromFileData("{\"health\": 8}"), nullptr);
  EXPECT_EQ(world->fromFileData("\xFF\xFE"), nullptr);
  EXPECT_TRUE(world->worldData.same(before));
}

// The round trip: what a save writes, loading reads back into the same fields with the same kinds,
// so a second save gives the same text.
class WorldLoadRoundTrip : public varnel_test::GenerationTest {
 protected:
  // The base fixture is set up first and taken down last, so the scratch storage exists only
  // inside the generation fixture's lifetime.
  void SetUp() override {
    GenerationTest::SetUp();
    storage.setUp("worldroundtrip");
  }
  void TearDown() override {
    storage.tearDown();
    GenerationTest::TearDown();
  }
  WorldLoadStorage storage;
};

// Uses a generated world, which has far more content than the small saves above. It first compares
// whole texts, then checks the column reuse of repeated saves, and last moves between scenes with
// writes in between, where a reused column that is out of date would show.
TEST_F(WorldLoadRoundTrip, AGeneratedWorldSavedLoadedAndSavedAgainGivesTheSameText) {
  // A save carries a date in "fileInfo", so the clock must stand still or the two texts would
  // differ.
  frozenClock();
  overworld("round trip", 200);
  world->saveStorage = quorant::LocalStorage::open("gen", "Worlds");
  world->savee();
  const std::string first = storage.text("gen");

  WorldLoadOutcome out = worldLoadOpen("gen");
  ASSERT_EQ(out.loaded, 1);
  varnel::World& loaded = *out.world;
  EXPECT_EQ(loaded.scene.width(), world->scene.width());
  EXPECT_EQ(loaded.seedNum, world->seedNum);
  // Held before the next save, which puts a new grid into worldData; without this handle there
  // would be no old column left to compare with.
  const Dyn stored = loaded.worldData.get("scene1");
  loaded.savee();
  EXPECT_EQ(storage.text("gen"), first);
  // The first save after the load kept the stored columns instead of copying them.
  Dyn grid = loaded.worldData.get("scene1");
  // Looks at every 17th column. The check is for identity, as an equal copy would pass a plain
  // comparison and hide a lost reuse. Empty columns are null and are let through on their own.
  for (int32_t x = 0; x < static_cast<int32_t>(grid.size()); x += 17)
    EXPECT_TRUE(grid.get(x).same(stored.get(x)) || grid.get(x).isNull()) << x;

  // Portal trips and writes between them: every save's grid is a full copy of the live grid.
  loaded.savee();
  // Changing the scene replaces the live grid, so columns kept from scene 1 must not serve for
  // scene 2. The write after it changes a column that the next save has to build anew.
  loaded.loadScene(2);
  loaded.setFG(3, 4, "n");
  loaded.savee();
  EXPECT_TRUE(loaded.worldData.get("scene2").deepEquals(varnel_test::fullGridCopy(loaded)));
  loaded.loadScene(1);
  loaded.setFG(5, 60, "r");
  // Writing air is a change as well: a reused column would bring back the block that stood there.
  loaded.setFG(150, 3, "air");
  loaded.savee();
  EXPECT_TRUE(loaded.worldData.get("scene1").deepEquals(varnel_test::fullGridCopy(loaded)));
  // Scene 2 is no longer live here, so its block must have stayed in the save object across the
  // later load and save of scene 1.
  EXPECT_TRUE(loaded.worldData.get("scene2").get(3).get(4).deepEquals(Dyn("n")));
}

}  // namespace

namespace {

// A small world that has visited all three scenes, with something under every key of the save.
Dyn worldLoadItem(const char* type, int32_t count = 1) {
  // The name in the data record makes a lost or emptied record visible after a round trip.
  return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record({{"name", Dyn("kept")}})});
}

// The scene number goes into the item count, one block, the counters and the spawn point, so
// content saved under another scene's digit would differ. It fills the live fields and does not
// save: the caller has to save before the next loadScene, which clears them.
void worldLoadFillScene(varnel::World& w, int32_t s) {
  Dyn item = worldLoadItem("dt", s);
  w.setFG(0, 0, "r");
  w.setFG(1, 2, s == 2 ? "n" : "dt");
  w.setFG(3, 1, "chest");
  w.setFG(7, 1, "sl");
  w.water.set(1, 3, Dyn::array({Dyn(10), Dyn(5)}));
  w.wheat.set(2, 3, Dyn(4));
  w.firstTimes.set(3, 1, Dyn(true));
  w.playingTNT.set(4, 4, Dyn(12));
  w.toSmelt.set(5, 1, Dyn::record({{"input", item}, {"smeltTimer", Dyn(3)}}));
  w.toBrew.set(6, 1, Dyn::record({{"brewTime", Dyn(0.5)}}));
  w.states.set(3, 1, Dyn("north"));
  w.states2.set(3, 1, Dyn::array({item}));
  w.states3.set(3, 1, Dyn(2));
  w.onFire.set(8, 1, Dyn(30));
  w.hasSignal.set(9, 1, Dyn::array({Dyn(16), Dyn(1)}));
  w.signs.set(10, 1, Dyn("Hello\nthere"));
  w.chests.set(3, 1, Dyn::array({item, Dyn(), item}));
  w.drops.set("drop1", Dyn::array({Dyn(1.5), Dyn(2.5), Dyn("dt"), Dyn(1), Dyn(0), Dyn(0), Dyn::record()}));
  w.mobs.set("mob1", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(3.5)}, {"y", Dyn(-4.0)}, {"health", Dyn(20)},
                                  {"handItems", Dyn::array({item})}, {"effects", Dyn::record()}}));
  // Each counter gets its own number, counting up from 30 times the scene. There are 23 counters,
  // fewer than 30, so the ranges do not meet: 31 to 53 for scene 1, 61 to 83 for scene 2, 91 to
  // 113 for scene 3. Two counters swapped in a reader or writer therefore change the text. The
  // order of the list decides the numbers, so moving an entry changes the stored golden text.
  int32_t n = s * 30;
  for (int32_t* counter : {&w.zombiepigmanNum, &w.enderdragonNum, &w.spawnskinNum, &w.nethereyeNum, &w.snowgolemNum,
                           &w.magmacubeNum, &w.skeletonNum, &w.endermanNum, &w.creeperNum, &w.chickenNum,
                           &w.zombieNum, &w.rabbitNum, &w.spiderNum, &w.sheepNum, &w.ghastNum, &w.blazeNum,
                           &w.slimeNum, &w.squidNum, &w.wolfNum, &w.mobNum, &w.cowNum, &w.pigNum, &w.batNum})
    *counter = ++n;
  // The shared shape of the moving things; callers pass a different x for each, so two maps
  // swapped with each other would not give the same text.
  auto moving = [](double x) {
    return Dyn::record({{"x", Dyn(x)}, {"y", Dyn(-2.25)}, {"speedX", Dyn(0.5)}, {"speedY", Dyn(0)},
                        {"shotBy", Dyn("char")}});
  };
  w.arrows.set("arrow1", moving(1.5));
  w.spears.set("spear1", moving(2.5));
  w.shurikens.set("shuriken1", moving(3.5));
  w.carts.set("cart1", moving(4.5));
  w.rafts.set("raft1", Dyn::array({Dyn(0), Dyn(5.5), Dyn(-2.0), Dyn(0.0), Dyn(0.0)}));
  w.fireballs.set("fireball1", moving(6.5));
  w.flameballs.set("flameball1", moving(7.5));
  w.xpOrbs.set("xpOrb1",
               Dyn::array({Dyn("xpOrb1"), Dyn(1.5), Dyn(2.5), Dyn(0.5), Dyn(-0.5), Dyn(3), Dyn(15000)}));
  w.fallingBlocks.set("fallingBlock1", Dyn::array({Dyn(1), Dyn("sd"), Dyn(1.5), Dyn(2.5)}));
  w.balloons.set("balloon1", moving(8.5));
  w.snowballs.set("snowball1", moving(9.5));
  w.splashPotions.set("splashPotion1", moving(10.5));
  w.spawnPoint = quorant::Point(10.5 + s, -60.25);
}

// Values that belong to no single scene, chosen to differ from those of a new world where it
// matters, such as health 17 against 20. Called once, after the last loadScene, so that no load
// replaces them before the final save.
void worldLoadFillGlobals(varnel::World& w) {
  w.enderCrystals.set("crystal1", Dyn::array({Dyn(1), Dyn(2)}));
  w.snowRegions.set(12, Dyn(true));
  w.biomeList = {"plains", "desert"};
  w.enderChests.set("char", Dyn::array({worldLoadItem("gd", 3)}));
  w.inventoryList.set(0, worldLoadItem("r", 64));
  w.armors.set(0, Dyn::array({Dyn("ShadesCap"), Dyn(5), Dyn::record()}));
  w.flameballNum = 2;
  w.fallingBlockNum = 3;
  w.fly = true;
  w.gamemode = 1;
  w.cheats = true;
  w.difficulty = "hard";
  w.hardcore = true;
  w.food = 850;
  w.achieve = Dyn::array({Dyn(1), Dyn(0), Dyn(1)});
  w.seedNum = "golden";
  w.seed = 4242;
  w.rainDay = 3;
  w.lastTarget = "mob1";
  w.raining = 1;
  w.defeatedEnder = true;
  w.day = 4;
  w.air = 9;
  w.tim = 37;
  w.experience = 55;
  w.effects.set("speed", Dyn::record({{"level", Dyn(1)}, {"duration", Dyn(200)}}));
  w.set_selectedInventoryItem(3);
  w.tick = 77;
  w.sleepingAnimation = 2;
  w.gameRules.set("keepinventory", Dyn(true));
  w.health = 17;
  w.xSpeed = 0.25;
  w.ySpeed = -0.5;
  w.riding = "cart1";
  w.portalCoords = quorant::Point(33.5, -70);
  w.endPortal = quorant::Point(5, -40);
  w.worldX = 12.5;
  w.worldY = -61.0;
}

}  // namespace

// A world with every key of the save holding something, committed: made again it gives the same
// text (the writer), and loaded and saved it gives the same text (every reader against its writer).
TEST_F(WorldLoad, TheGoldenWorldWithEveryKeyReadsBackToTheSameText) {
  // The scenes are made in the order 3, 2, 1, each saved before the next is loaded, so the one
  // save object gathers the keys of all three. Scene 1 comes last and is thus the scene the stored
  // world opens in.
  world->saveStorage = quorant::LocalStorage::open("made", "Worlds");
  // Set directly instead of through loadScene: the fresh world's empty fields are filled as scene
  // 3 and saved under that digit.
  world->sceneNum = 3;
  worldLoadFillScene(*world, 3);
  world->savee();
  world->loadScene(2);
  worldLoadFillScene(*world, 2);
  world->savee();
  world->loadScene(1);
  worldLoadFillScene(*world, 1);
  worldLoadFillGlobals(*world);
  world->savee();
  const std::string made = storage.text("made");
  const std::string path = std::string(VARNEL_TEST_DATA_DIR) + "/persistence/golden-world.txt";
  // With the variable set, the golden file is replaced by the text just made and then compared
  // with itself, so such a run shows nothing about a changed format. Any value will do, even an
  // empty one.
  if (std::getenv("VARNEL_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << made;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file";
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(made, golden.str());

  // Stored under a second id, so the world opened comes from the golden file and not from the
  // entry the first half wrote.
  storage.writeRaw("golden", golden.str());
  int before = storage.writes;
  WorldLoadOutcome out = worldLoadOpen("golden");
  ASSERT_EQ(out.loaded, 1);
  EXPECT_EQ(storage.writes, before);
  // The spider counter is the 13th in the list of worldLoadFillScene, and scene 1 counts from 30,
  // so 30 + 13 = 43.
  EXPECT_EQ(out.world->spiderNum, 43);
  EXPECT_EQ(out.world->signs.get(10, 1).asString(), "Hello\nthere");
  out.world->savee();
  EXPECT_EQ(storage.text("golden"), golden.str());
}

// A stored version text of another form than the game writes is damage: the save is refused
// before any step runs. An upgrade whose copy of the original cannot be made is not written over
// the original either.
TEST_F(WorldLoad, DamagedVersionsAndOriginalsThatCannotBeCopiedLeaveTheFileAsItIs) {
  // Accepted are one to four groups of digits with single dots between them. The check is on form
  // alone: 99.0 and the leading zeros of 007.1 pass, while empty groups, a fifth group, signs,
  // spaces and letters do not.
  for (const char* text : {"1.31.1", "1.2", "2", "1.2.3.4", "99.0", "007.1"}) EXPECT_TRUE(varnel::World::isVersionText(text)) << text;
  for (const char* text : {"", ".", "1.", "1..2", "1.2.3.4.5", "v1.2", " 1.2", "1.2a", "-1.2", "0x1.2", "1,2"})
    EXPECT_FALSE(varnel::World::isVersionText(text)) << text;

  Dyn grid = Dyn::array({Dyn::array({Dyn("r")})});
  struct Case {
    const char* id;
    Dyn version;
  };
  // The values stand for an empty text, a word, a map and a truth. A save with no version key at
  // all is another matter: it counts as old and is upgraded, as the test of the old save shows.
  for (const Case& c : {Case{"blank", Dyn("")}, Case{"word", Dyn("new")}, Case{"map", Dyn::map({{"a", 1}})},
                        Case{"truth", Dyn(true)}}) {
    SCOPED_TRACE(c.id);
    storage.writeSave(c.id, Dyn::record({{"scene1", grid}, {"worldVer", c.version}, {"gamemode", Dyn(1)}}));
    const std::string before = storage.text(c.id);
    WorldLoadOutcome out = worldLoadOpen(c.id);
    EXPECT_EQ(out.notLoaded, 1);
    EXPECT_EQ(out.world->opened, varnel::World::Opened::REFUSED);
    EXPECT_EQ(storage.text(c.id), before);
  }
  // Zero covers copies too: a refused version must not even leave a copy of the original beside
  // the file.
  EXPECT_EQ(storage.writes, 0);
  EXPECT_TRUE(varnel_test::traced("is no version number"));

  // No room for the copy: the world does not open and its file stays.
  platform::Files::setRenameHookForTests([](const std::string& from, const std::string& to) {
    if (to.find(".before-") != std::string::npos) return false;
    std::filesystem::rename(from, to);
    return true;
  });
  // 1.29 is well formed and older than the current 1.31.1, so the upgrade is wanted and gets as
  // far as making the copy.
  storage.writeSave("older", Dyn::record({{"scene1", grid}, {"worldVer", Dyn("1.29")}}));
  const std::string older = storage.text("older");
  WorldLoadOutcome out = worldLoadOpen("older");
  EXPECT_EQ(out.notLoaded, 1);
  EXPECT_EQ(storage.text("older"), older);
  // The copy's name is the id, ".before-" and the version the save had.
  EXPECT_FALSE(std::filesystem::exists(storage.file("older.before-1.29")));
  EXPECT_TRUE(varnel_test::traced("could not be loaded: Cannot replace"));
}

// An old save written by hand (no "worldVer", the old array forms of every kind): every step of
// the upgrade runs, the upgraded save is written back once, and every key then reads.
TEST_F(WorldLoad, AnOldSaveIsUpgradedWrittenBackOnceAndRead) {
  std::ifstream in(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/old-world.json", std::ios::binary);
  std::stringstream json;
  json << in.rdbuf();
  // fromFileData serves here as a converter from JSON to a save object; false keeps it from
  // loading, so the object reaches the file without the fixture's world having read it.
  ASSERT_TRUE(world->fromFileData(varnel::encodeWorldText(json.str()), false));
  storage.writeSave("old", world->worldData);
  const std::string original = storage.text("old");
  WorldLoadOutcome out = worldLoadOpen("old");
  ASSERT_EQ(out.loaded, 1);
  // The original, byte for byte, beside the upgraded world; then the upgraded save.
  EXPECT_EQ(storage.writes, 2);
  // A save without a version has no number to put into the copy's name, so it ends in
  // "unversioned".
  EXPECT_EQ(storage.text("old.before-unversioned"), original);
  EXPECT_NE(storage.text("old"), original);
  // Searches the whole message and not just its start, so an error quoted inside another line
  // counts too.
  for (const auto& line : varnel_test::traceLines()) EXPECT_EQ(line.message.find("Error"), std::string::npos);
  const varnel::World& w = *out.world;
  EXPECT_EQ(w.worldVer, "1.31.1");
  EXPECT_EQ(w.gamemode, 1);
  EXPECT_EQ(w.health, 18);
  EXPECT_EQ(w.achieve.size(), 37u);
  EXPECT_TRUE(w.gameRules.get("keepinventory").asBool());
  EXPECT_TRUE(w.firstTimes.get(3, 5).asBool());
  // Old positions were in pixels, with 30 to a block: 175 / 30 is about 5.83. The spawn point
  // below goes through the same division.
  EXPECT_DOUBLE_EQ(w.worldX, 175.0 / 30);
  EXPECT_DOUBLE_EQ(w.worldY, 5);
  EXPECT_DOUBLE_EQ(w.spawnPoint.x, 175.0 / 30);
  EXPECT_DOUBLE_EQ(w.portalCoords->y, 5);
  EXPECT_EQ(w.spawnskinNum, 1);
  // Grid: a fire where one burned, the renamed ores, the colour of wool and beds in their states.
  const char* column0[] = {"r", "fire", "clore", "cloth", "dmore", "cy1", "bed1", "dispense"};
  // Walks down column 0 from y = 0 and compares each cell with the id expected there; the colours
  // that the old ids carried are checked separately in states.
  for (int32_t y = 0; y < 8; ++y) EXPECT_EQ(w.getFG(0, y), column0[y]) << y;
  EXPECT_EQ(w.getFG(1, 2), "12");
  EXPECT_EQ(w.states.get(0, 3).asString(), "green");
  EXPECT_EQ(w.states.get(0, 6).asString(), "red");
  EXPECT_EQ(w.states2.get(0, 7).get(2).get(3).get("type").asString(), "green");
  EXPECT_EQ(w.onFire.size(), 0u);
  // Items everywhere lost their colour suffix to a type.
  EXPECT_EQ(w.inventoryList.get(0).get(0).asString(), "cloth");
  EXPECT_EQ(w.inventoryList.get(0).get(3).get("type").asString(), "red");
  EXPECT_EQ(w.inventoryList.get(2).get(3).get("type").asString(), "red");
  EXPECT_EQ(w.inventoryList.get(3).get(0).asString(), "cl");
  EXPECT_EQ(w.enderChests.get("char").get(0).get(0).asString(), "dye");
  EXPECT_EQ(w.chests.get(6, 5).get(2).get(3).get("type").asString(), "red");
  EXPECT_EQ(w.drops.keys(), std::vector<std::string>{"drop1"});
  EXPECT_DOUBLE_EQ(w.drops.get("drop1").get(0).asFloat(), 10);
  // Old arrays became records, positions moved from pixels to blocks.
  EXPECT_EQ(w.mobs.get("mob2").get("type").asString(), "spawnskin");
  EXPECT_EQ(w.mobs.get("mob5").get("tamedBy").asString(), "char");
  EXPECT_EQ(w.mobs.get("mob6").get("type").asString(), "nethereye");
  EXPECT_EQ(w.mobs.get("mob4").get("handItems").get(0).get(2).asInt(), 35);
  EXPECT_DOUBLE_EQ(w.mobs.get("mob1").get("x").asFloat(), 10);
  EXPECT_TRUE(w.mobs.get("mob3").get("saddleItem").isArray());
  EXPECT_DOUBLE_EQ(w.carts.get("cart7").get("x").asFloat(), 10);
  EXPECT_DOUBLE_EQ(w.arrows.get("arrow1").get("x").asFloat(), 10);
  // An old angle in degrees becomes radians: 135 / 180 times pi is about 2.36.
  EXPECT_DOUBLE_EQ(w.spears.get("spear1").get("rotation").asFloat(), 135.0 / 180 * M_PI);
  EXPECT_EQ(w.shurikens.get("shuriken1").get("type").asString(), "bone");
  EXPECT_EQ(w.fireballs.get("fireball1").get("shotBy").asString(), "mob4");
  EXPECT_EQ(w.toSmelt.get(4, 5).get("output").get(0).asString(), "ingot");
  EXPECT_DOUBLE_EQ(w.balloons.get("balloon1").get("y").asFloat(), 2);
  EXPECT_DOUBLE_EQ(w.splashPotions.get("potion1").get("speedY").asFloat(), 1);
  EXPECT_DOUBLE_EQ(w.xpOrbs.get("xpOrb1").get(1).asFloat(), 10);
  EXPECT_DOUBLE_EQ(w.fallingBlocks.get("fallingBlock1").get(3).asFloat(), 20);
  EXPECT_DOUBLE_EQ(w.rafts.get("raft1").get(3).asFloat(), 1);
  EXPECT_EQ(w.flameballs.get("flameball1").get("shotBy").asString(), "mob5");

  // Opened a second time from the upgraded file: the count stays at 2, and the copy still holds
  // the original, not the upgraded text.
  WorldLoadOutcome again = worldLoadOpen("old");
  EXPECT_EQ(again.loaded, 1);
  EXPECT_EQ(storage.writes, 2) << "an upgraded save is not upgraded again";
  EXPECT_EQ(storage.text("old.before-unversioned"), original);
  EXPECT_EQ(again.world->mobs.get("mob2").get("skin").asString(), "steve");
}
