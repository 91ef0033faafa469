// Saving a world: the save object's keys and values, the copy every value goes through, the
// writes to the storage entry on the main thread and on the save thread, failed writes, and the
// moments the world screen saves at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "platform/Files.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Random.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/GameFixture.hpp"
#include "src/persistence/WorldGridCopy.hpp"
#include "support/TempFolder.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Console.hpp"
#include "world/ThreadedSave.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

const char* const WORLD_SAVE_FAILED = "[ERROR] Could not save game! Your browser storage may be limited.";
const char* const WORLD_SAVE_FAQ = "        See FAQ for details.";

// A world without a screen, its storage entry in a scratch folder, and a rename step that can be
// recorded or made to fail.
class WorldSave : public testing::Test {
 protected:
  void SetUp() override {
    dir = varnel_test::freshTempFolderForTest("worldsave");
    quorant::LocalStorage::setDirectory(dir.string());
    quorant::ExitListeners::reset();
    varnel::Console::resetHistory();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    quorant::Random::setSource([] { return 0.5; });
    world = std::make_shared<varnel::World>();
    passRenames();
  }
  void TearDown() override {
    quorant::LocalStorage::flushSaves();
    platform::Files::setRenameHookForTests(nullptr);
    world.reset();
    quorant::ExitListeners::reset();
    varnel::Console::resetHistory();
    quorant::Random::reset();
    varnel::BlockData::reset();
    quorant::LocalStorage::setDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
  }

  void openStorage(const std::string& id = "w1") { world->saveStorage = quorant::LocalStorage::open(id, "Worlds"); }
  std::string path() const { return world->saveStorage->fullPath; }
  std::string fileText() const { return platform::Files::readFile(path()); }
  // The save object as the file holds it.
  Dyn stored() const { return quorant::Unserializer::run(fileText()).get("data"); }

  void passRenames() {
    platform::Files::setRenameHookForTests([this](const std::string& from, const std::string& to) {
      ++renames;
      std::filesystem::rename(from, to);
      return true;
    });
  }
  void failRenames() {
    platform::Files::setRenameHookForTests([this](const std::string&, const std::string&) {
      ++failures;
      return false;
    });
  }
  size_t linesOf(const char* text) const {
    size_t n = 0;
    for (const varnel::ConsoleMessage& line : varnel::Console::messageHistory) n += line.text == text;
    return n;
  }

  std::filesystem::path dir;
  std::shared_ptr<varnel::World> world;
  int renames = 0;
  int failures = 0;
};

TEST_F(WorldSave, AFreshWorldSavedAtOnceMatchesTheGoldenStorageText) {
  openStorage();
  world->savee();
  std::string golden = std::string(VARNEL_TEST_DATA_DIR) + "/persistence/fresh-world.txt";
  if (std::getenv("VARNEL_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << fileText();
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(fileText(), expected.str());

  // What the golden text holds, read back.
  Dyn data = stored();
  std::vector<std::string> keys = data.keys();
  ASSERT_EQ(keys.size(), 91u);  // 92 rows, "portalCoords" not written
  EXPECT_EQ(keys.front(), "water1");
  EXPECT_EQ(keys[19], "scene1");
  EXPECT_EQ(keys.back(), "worldVer");
  EXPECT_FALSE(data.has("portalCoords"));
  EXPECT_TRUE(data.get("spawnPoint1").deepEquals(Dyn::array({Dyn(0.0), Dyn(0.0)})));
  ASSERT_EQ(data.get("inventoryList").size(), 45u);
  for (int32_t slot = 0; slot < 45; ++slot)
    EXPECT_TRUE(
        data.get("inventoryList").get(slot).deepEquals(Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()})));
  ASSERT_EQ(data.get("armors").size(), 4u);
  for (int32_t piece = 0; piece < 4; ++piece)
    EXPECT_TRUE(data.get("armors").get(piece).deepEquals(Dyn::array({Dyn("air"), Dyn(0), Dyn::record()})));
  EXPECT_TRUE(data.get("cheats").deepEquals(Dyn(-1)));
  EXPECT_TRUE(data.get("seed").deepEquals(Dyn(50000.0)));
  EXPECT_EQ(data.get("difficulty").asString(), "normal");
  EXPECT_TRUE(data.get("food").deepEquals(Dyn(1000)));
  EXPECT_TRUE(data.get("health").deepEquals(Dyn(20)));
  EXPECT_TRUE(data.get("air").deepEquals(Dyn(11)));
  EXPECT_TRUE(data.get("worldX").deepEquals(Dyn(500.0)));
  EXPECT_TRUE(data.get("worldY").deepEquals(Dyn(120.0)));
  EXPECT_EQ(data.get("worldVer").asString(), "1.31.1");
  EXPECT_TRUE(data.get("scene1").deepEquals(Dyn::array()));
}

// The save object's keys across scenes and saves.
TEST_F(WorldSave, TheSaveObjectKeepsTheKeysOfEveryScene) {
  world->setFG(2, 3, "r");
  world->mobs.set("m1", Dyn::record({{"type", Dyn("pig")}}));
  world->savee();
  Dyn first = world->worldData;
  for (const char* key : {"scene1", "mobs1", "spawnPoint1", "water1", "zombieNum1", "arrows1", "drops1"})
    EXPECT_TRUE(first.has(key)) << key;
  for (const char* key : {"scene2", "mobs2", "scene3", "spawnPoint3"}) EXPECT_FALSE(first.has(key)) << key;

  // Saving in scene 2 rewrites its keys and the global ones, and leaves scene 1's as they were.
  Dyn scene1 = first.get("scene1");
  Dyn mobs1 = first.get("mobs1");
  Dyn tick = first.get("tick");
  world->sceneNum = 2;
  world->tick = 77;
  world->savee();
  EXPECT_TRUE(world->worldData.get("scene1").same(scene1));
  EXPECT_TRUE(world->worldData.get("mobs1").same(mobs1));
  EXPECT_TRUE(world->worldData.has("scene2"));
  EXPECT_TRUE(world->worldData.get("tick").deepEquals(Dyn(77)));
  EXPECT_FALSE(tick.deepEquals(world->worldData.get("tick")));

  // In scene 3 the spider counter is written twice.
  world->sceneNum = 3;
  world->spiderNum = 4;
  world->savee();
  EXPECT_TRUE(world->worldData.get("spiderNum3").deepEquals(Dyn(4)));
  EXPECT_TRUE(world->worldData.get("spiderNum").deepEquals(Dyn(4)));

  // "portalCoords" only while set; an older one stays.
  EXPECT_FALSE(world->worldData.has("portalCoords"));
  world->portalCoords = quorant::Point(33.5, -70);
  world->savee();
  EXPECT_TRUE(world->worldData.get("portalCoords").deepEquals(Dyn::array({Dyn(33.5), Dyn(-70.0)})));
  world->portalCoords.reset();
  world->savee();
  EXPECT_TRUE(world->worldData.get("portalCoords").deepEquals(Dyn::array({Dyn(33.5), Dyn(-70.0)})));

  // "cheats" as held, the states' layers under their suffixes, snow regions by column.
  world->cheats = true;
  world->states.set(1, 2, Dyn(3));
  world->states2.set(1, 2, Dyn(4));
  world->states3.set(5, 6, Dyn("x"));
  world->snowRegions.set(12, Dyn(true));
  world->biomeList = {"plains", "desert"};
  world->savee();
  Dyn data = world->worldData;
  EXPECT_TRUE(data.get("cheats").deepEquals(Dyn(true)));
  EXPECT_TRUE(data.get("states3").deepEquals(
      Dyn::record({{"blockX1Y2", Dyn(3)}, {"blockX1Y2_2", Dyn(4)}, {"blockX5Y6_3", Dyn("x")}})));
  EXPECT_TRUE(data.get("snowRegions").deepEquals(Dyn::record({{"12", Dyn(true)}})));
  EXPECT_TRUE(data.get("biomeList").deepEquals(Dyn::array({Dyn("plains"), Dyn("desert")})));
}

// The copy: what the world changes afterwards never reaches the save object, containers become
// new records and arrays at every depth, and values outside the save format become null.
TEST_F(WorldSave, StoredValuesAreCopiesInTheSaveFormat) {
  struct Case {
    const char* name;
    Dyn value;
    Dyn expected;
    const char* warning;  // a trace line expected, or null
  };
  Dyn function = Dyn::function([](std::span<const Dyn>) { return Dyn(); });
  Dyn nested = Dyn::map({{"list", Dyn::array({Dyn::map({{"a", Dyn(1)}}), Dyn(), Dyn(2.0)})}});
  const std::vector<Case> cases = {
      {"map in array in map", nested,
       Dyn::record({{"list", Dyn::array({Dyn::record({{"a", Dyn(1)}}), Dyn(), Dyn(2.0)})}}), nullptr},
      {"whole double stays a double", Dyn(3.0), Dyn(3.0), nullptr},
      {"not a number stays one", Dyn(std::nan("")), Dyn(std::nan("")), nullptr},
      {"text", Dyn("stone"), Dyn("stone"), nullptr},
      {"function", function, Dyn(), "holds a function"},
      {"function in an array", Dyn::array({Dyn(1), function}), Dyn::array({Dyn(1), Dyn()}), "holds a function"},
      {"date in a map", Dyn::map({{"when", Dyn::date(5)}}), Dyn::record({{"when", Dyn()}}), "holds a date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    varnel_test::clearTrace();
    world->saveItem("k", c.value);
    Dyn stored = world->worldData.get("k");
    EXPECT_TRUE(stored.deepEquals(c.expected)) << stored.toString();
    if (c.value.isKeyed()) {
      EXPECT_TRUE(stored.isRecord());
      EXPECT_FALSE(stored.same(c.value));
    }
    if (c.warning) {
      EXPECT_TRUE(varnel_test::traced(std::string("the save of \"k\" ") + c.warning));
    }
  }

  // Changes after the save stay out of it.
  world->water.set(4, 5, Dyn::array({Dyn(10), Dyn(10)}));
  world->mobs.set("m", Dyn::record({{"x", Dyn(1)}}));
  world->savee();
  Dyn saved = world->worldData;
  world->water.get(4, 5).set(0, Dyn(3));
  world->mobs.get("m").set("x", Dyn(9));
  world->armors.get(0).set(0, Dyn("cap"));
  EXPECT_TRUE(saved.get("water1").get("blockX4Y5").deepEquals(Dyn::array({Dyn(10), Dyn(10)})));
  EXPECT_TRUE(saved.get("mobs1").get("m").get("x").deepEquals(Dyn(1)));
  EXPECT_EQ(saved.get("armors").get(0).get(0).asString(), "air");
}

TEST_F(WorldSave, WithoutAStorageEntryTheSaveFillsTheObjectAndWritesNothing) {
  world->savee();
  world->threadedSave().get();
  EXPECT_TRUE(world->worldData.has("worldVer"));
  EXPECT_EQ(renames, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "Worlds"));
}

TEST_F(WorldSave, TheFirstWriteSetsTheReportAndKeepsOneSetBefore) {
  openStorage("a");
  world->savee();
  ASSERT_TRUE(world->saveStorage->quotaExceededCallback);
  EXPECT_EQ(*world->saveStorage->quotaExceededCallback.target<void (*)()>(), &varnel::World::saveWarningCallback);

  int called = 0;
  openStorage("b");
  world->saveStorage->quotaExceededCallback = [&called] { ++called; };
  world->savee();
  failRenames();
  world->savee();
  EXPECT_EQ(called, 1);
}

// The grid: a column not written since the last save keeps the array that save made, and the
// whole grid always equals a full copy.
TEST_F(WorldSave, UnwrittenColumnsAreReusedAndTheGridEqualsAFullCopy) {
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y < 60; ++y) world->setFG(x, y, y < 30 ? "r" : "air");
  world->savee();
  std::mt19937 random(45);
  const char* ids[] = {"air", "r", "d", "gr", "w"};
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Dyn before = world->worldData.get("scene1");
    std::vector<bool> written(260, false);
    for (int i = 0; i < 40; ++i) {
      int32_t x = static_cast<int32_t>(random() % 250);  // some past the end: the grid grows
      int32_t y = static_cast<int32_t>(random() % 80);
      world->setFG(x, y, ids[random() % 5]);
      written[static_cast<size_t>(x)] = true;
    }
    if (round % 5 == 4) {
      // Generation fills columns directly.
      int32_t x = static_cast<int32_t>(random() % 200);
      world->scene.columnForWriting(x).assign(90, varnel::BlockIds::intern("d").value());
      written[static_cast<size_t>(x)] = true;
    }
    world->savee();
    Dyn after = world->worldData.get("scene1");
    EXPECT_TRUE(after.deepEquals(varnel_test::fullGridCopy(*world)));
    for (size_t x = 0; x < before.size(); ++x) {
      if (!written[x]) {
        EXPECT_TRUE(after.get(static_cast<int32_t>(x)).same(before.get(static_cast<int32_t>(x)))) << x;
      }
    }
  }
  // Loading a scene replaces the grid: nothing of the old copy is reused by mistake.
  world->loadScene(1);
  world->setFG(3, 3, "gr");
  world->savee();
  EXPECT_TRUE(world->worldData.get("scene1").deepEquals(varnel_test::fullGridCopy(*world)));
}

// The position maps and the copied containers: a save stores the last save's copy again while
// the world's values are as they were, and a new copy of every key whose values changed in any
// way (in place too), so that the save object always equals the one a first save would make.
namespace reuse {

// The keys whose last copy a save may store again.
const char* const REUSED[] = {"water1",      "wheat1",        "firstTimes1", "playingTNT1", "toSmelt1",
                              "toBrew1",     "states1",       "toGrow1",     "onFire1",     "hasSignal1",
                              "signs1",      "enderCrystals", "snowRegions", "biomeList",   "chests1",
                              "enderChests", "inventoryList", "drops1",      "armors",      "mobs1"};

void fill(varnel::World& w) {
  for (int32_t x = 0; x < 8; ++x) {
    w.setFG(x, 0, "r");
    w.water.set(x, 1, Dyn::array({Dyn(10), Dyn(x)}));
    w.wheat.set(x, 2, Dyn(x % 3));
  }
  w.states.set(1, 0, Dyn::record({{"facing", Dyn("left")}}));
  w.states.set(2, 0, Dyn(4));
  w.states2.set(3, 0, Dyn(1.5));
  w.chests.set(5, 0, Dyn::array({Dyn::array({Dyn("dt"), Dyn(12)}), Dyn::array({Dyn("air"), Dyn(0)})}));
  w.cartChests.set("cart1", Dyn::array({Dyn::array({Dyn("r"), Dyn(3)})}));
  w.onFire.set(6, 0, Dyn(true));
  w.burningEntities.set("mob1", Dyn(20));
  w.mobs.set("mob1", Dyn::record({{"x", Dyn(1.0)}, {"extras", Dyn::record({{"armor", Dyn::array({Dyn("air")})}})}}));
  w.snowRegions.set(4, Dyn(true));
  w.biomeList = {"plains", "plains", "desert"};
}

// What a save stores under every key, as the file's text.
std::string text(const Dyn& saveObject) { return quorant::Serializer::run(saveObject); }

// The top record's values as they are now (the save object's top is written in place).
Dyn keysOf(const Dyn& saveObject) {
  Dyn top = Dyn::record();
  saveObject.fields().forEach([&top](const std::string& k, const Dyn& v) { top.set(k, v); });
  return top;
}

}  // namespace reuse

TEST_F(WorldSave, ASaveCopiesAgainOnlyTheKeysThatChanged) {
  struct Case {
    const char* name;
    std::vector<std::string> changed;  // the keys that get a new copy
    std::function<void(varnel::World&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, [](varnel::World&) {}},
      {"a level edited in place", {"water1"}, [](varnel::World& w) { w.water.find(4, 1)->set(0, Dyn(3)); }},
      {"a number of another kind", {"water1"}, [](varnel::World& w) { w.water.find(4, 1)->set(0, Dyn(10.0)); }},
      {"a cell added",
       {"water1"},
       [](varnel::World& w) {
         w.water.set(9, 1, Dyn::array({Dyn(1), Dyn(1)}));
       }},
      {"a cell removed", {"wheat1"}, [](varnel::World& w) { w.wheat.remove(0, 2); }},
      {"a cell set again last",
       {"wheat1"},
       [](varnel::World& w) {
         w.wheat.remove(0, 2);
         w.wheat.set(0, 2, Dyn(0));
       }},
      {"a state moved to the second layer",
       {"states1"},
       [](varnel::World& w) {
         Dyn v = w.states.get(2, 0);
         w.states.remove(2, 0);
         w.states2.set(2, 0, v);
       }},
      {"a field of a state edited in place",
       {"states1"},
       [](varnel::World& w) { w.states.get(1, 0).set("facing", Dyn("right")); }},
      {"a chest slot edited in place",
       {"chests1"},
       [](varnel::World& w) { w.chests.get(5, 0).get(0).set(1, Dyn(11)); }},
      {"a chest cart's slot edited in place",
       {"chests1"},
       [](varnel::World& w) { w.cartChests.get("cart1").get(0).set(1, Dyn(2)); }},
      {"a burning entity added", {"onFire1"}, [](varnel::World& w) { w.burningEntities.set("mob2", Dyn(5)); }},
      {"a mob's armor edited in place",
       {"mobs1"},
       [](varnel::World& w) { w.mobs.get("mob1").get("extras").get("armor").set(0, Dyn("cap")); }},
      {"a snow region added", {"snowRegions"}, [](varnel::World& w) { w.snowRegions.set(7, Dyn(true)); }},
      {"a biome changed", {"biomeList"}, [](varnel::World& w) { w.biomeList[1] = "forest"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved, changed, saved again...
    auto saved = std::make_shared<varnel::World>();
    reuse::fill(*saved);
    saved->savee();
    Dyn before = reuse::keysOf(saved->worldData);
    c.change(*saved);
    saved->savee();
    // ...stores what one save of the changed world stores.
    auto once = std::make_shared<varnel::World>();
    reuse::fill(*once);
    c.change(*once);
    once->savee();
    EXPECT_EQ(reuse::text(saved->worldData), reuse::text(once->worldData));
    for (const char* key : reuse::REUSED) {
      bool changed = std::find(c.changed.begin(), c.changed.end(), key) != c.changed.end();
      EXPECT_NE(saved->worldData.get(key).same(before.get(key)), changed) << key;
    }
  }
}

TEST_F(WorldSave, AThreadedSaveHoldsTheWorldAtItsMomentAndTheNextOneTheChanges) {
  openStorage();
  reuse::fill(*world);
  world->savee();
  // Edited in place while the save thread writes, between two saves that reuse the copies.
  varnel::ThreadedSave writing = world->threadedSave();
  world->water.find(4, 1)->set(1, Dyn(9));
  world->chests.get(5, 0).get(0).set(1, Dyn(1));
  writing.get();
  auto atTheSave = std::make_shared<varnel::World>();
  reuse::fill(*atTheSave);
  atTheSave->savee();
  EXPECT_EQ(reuse::text(stored()), reuse::text(atTheSave->worldData));

  world->threadedSave().get();
  EXPECT_TRUE(stored().get("water1").get("blockX4Y1").deepEquals(Dyn::array({Dyn(10), Dyn(9)})));
  EXPECT_TRUE(stored().get("chests1").get("blockX5Y0").get(0).deepEquals(Dyn::array({Dyn("dt"), Dyn(1)})));
}

// A world just opened: its first save stores again the records read from the file whose maps
// hold what was read, and copies the others.
TEST_F(WorldSave, TheFirstSaveAfterOpeningKeepsTheRecordsReadThatStillHold) {
  openStorage();
  reuse::fill(*world);
  world->savee();
  std::shared_ptr<varnel::World> opened = varnel::World::openStored("w1", nullptr, nullptr);
  Dyn read = reuse::keysOf(opened->worldData);
  opened->wheat.set(0, 2, Dyn(2));
  opened->savee();
  EXPECT_TRUE(opened->worldData.get("water1").same(read.get("water1")));
  EXPECT_TRUE(opened->worldData.get("onFire1").same(read.get("onFire1")));
  EXPECT_FALSE(opened->worldData.get("wheat1").same(read.get("wheat1")));
  auto once = std::make_shared<varnel::World>();
  reuse::fill(*once);
  once->wheat.set(0, 2, Dyn(2));
  once->savee();
  for (const char* key : reuse::REUSED) {
    EXPECT_EQ(reuse::text(opened->worldData.get(key)), reuse::text(once->worldData.get(key))) << key;
  }
  opened->close();
}

// A scene read back from the save object shares the values of the last save's copy with the
// world; an edit in place of one is saved by the next save.
TEST_F(WorldSave, AnEditOfAValueReadBackFromTheSaveObjectIsSaved) {
  reuse::fill(*world);
  world->savee();
  world->loadScene(1);
  world->states.get(1, 0).set("facing", Dyn("up"));
  world->savee();
  EXPECT_EQ(world->worldData.get("states1").get("blockX1Y0").get("facing").asString(), "up");
}

// Writes: the file always holds the most recently started save; the save on the main thread
// waits for threaded ones before it.
TEST_F(WorldSave, WritesLandInTheOrderTheyWereStarted) {
  openStorage();
  world->tick = 1;
  varnel::ThreadedSave first = world->threadedSave();
  world->tick = 2;
  varnel::ThreadedSave second = world->threadedSave();
  second.get();
  first.get();
  EXPECT_TRUE(stored().get("tick").deepEquals(Dyn(2)));

  // What the threaded save wrote is what savee writes.
  std::string threaded = fileText();
  world->savee();
  EXPECT_EQ(fileText(), threaded);

  // Leaving while an autosave is being written: the file ends with the save made on leaving.
  world->tick = 3;
  varnel::ThreadedSave autosave = world->threadedSave();
  world->tick = 4;
  world->savee();
  EXPECT_TRUE(stored().get("tick").deepEquals(Dyn(4)));
  autosave.get();
  EXPECT_TRUE(stored().get("tick").deepEquals(Dyn(4)));
}

// A failed write keeps the old file byte for byte and reports; play goes on.
TEST_F(WorldSave, AFailedWriteKeepsThePreviousFileWhole) {
  openStorage();
  world->savee();
  std::string before = fileText();
  failRenames();
  world->tick = 99;
  world->savee();
  EXPECT_EQ(fileText(), before);
  EXPECT_TRUE(varnel_test::traced("Could not save the world \"New World\" to " + path()));
  varnel::ThreadedSave threaded = world->threadedSave();
  EXPECT_THROW(threaded.get(), std::exception);
  EXPECT_EQ(fileText(), before);
  EXPECT_EQ(failures, 2);
  // Without a world screen the report adds its lines each time.
  EXPECT_EQ(linesOf(WORLD_SAVE_FAILED), 1u);
  world->reportFinishedSaves();
  EXPECT_EQ(linesOf(WORLD_SAVE_FAILED), 2u);
  EXPECT_EQ(linesOf(WORLD_SAVE_FAQ), 2u);
  // No leftover temporary beside the file.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Worlds"))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"w1"});
  // The save thread went on: the next write lands.
  passRenames();
  world->threadedSave().get();
  EXPECT_TRUE(stored().get("tick").deepEquals(Dyn(99)));
}

// With the world screen open.
class WorldSaveInGame : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Console::resetHistory();
    open();
    world->saveStorage = quorant::LocalStorage::open("g1", "Worlds");
    // Only the world's file is recorded and made to fail; the settings are written as usual.
    platform::Files::setRenameHookForTests([this](const std::string& from, const std::string& to) {
      bool ours = to == world->saveStorage->fullPath;
      if (ours && failing) return false;
      // What each write holds, recorded before it replaces the file.
      if (ours) written.push_back(quorant::Unserializer::run(platform::Files::readFile(from)).get("data"));
      std::filesystem::rename(from, to);
      return true;
    });
  }
  void TearDown() override {
    quorant::LocalStorage::flushSaves();
    varnel::Console::resetHistory();
    GameFixture::TearDown();
  }
  size_t reports() const {
    size_t n = 0;
    for (const varnel::ConsoleMessage& line : varnel::Console::messageHistory) n += line.text == WORLD_SAVE_FAILED;
    return n;
  }

  bool failing = false;
  std::vector<Dyn> written;
};

TEST_F(WorldSaveInGame, TheFirstThreeFailuresAreReportedOnTheConsole) {
  failing = true;
  for (int i = 0; i < 4; ++i) world->savee();
  EXPECT_EQ(game->saveWarning, 4);
  EXPECT_EQ(reports(), 3u);
  ASSERT_GE(varnel::Console::messageHistory.size(), 2u);
  EXPECT_EQ(varnel::Console::messageHistory[0].text, WORLD_SAVE_FAQ);  // newest first
  EXPECT_EQ(varnel::Console::messageHistory[1].text, WORLD_SAVE_FAILED);
}

TEST_F(WorldSaveInGame, AThreadedFailureIsReportedByTheNextFrame) {
  failing = true;
  for (int i = 0; i < 4; ++i) {
    varnel::ThreadedSave save = world->threadedSave();
    save.wait();
  }
  EXPECT_EQ(reports(), 0u);  // not from the save thread
  frame();
  EXPECT_EQ(game->saveWarning, 4);
  EXPECT_EQ(reports(), 3u);
  frame();
  EXPECT_EQ(game->saveWarning, 4);
}

TEST_F(WorldSaveInGame, RespawnSavesWhereThePlayerDiedThenAtTheSpawn) {
  world->spawnPoint = quorant::Point(20.5, -10);
  world->worldX = 3.5;
  world->worldY = -12;
  world->health = 0;
  for (int i = 0; i < 31 && app->frame != "respawn"; ++i) game->run();
  ASSERT_EQ(app->frame, "respawn");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_TRUE(written[0].get("worldX").deepEquals(Dyn(3.5)));
  EXPECT_TRUE(written[1].get("worldX").deepEquals(Dyn(20.5)));
  EXPECT_TRUE(written[1].get("health").deepEquals(Dyn(20)));
}

TEST_F(WorldSaveInGame, TravelSavesTheSceneItLeaves) {
  world->worldWidth = 600;
  world->worldX = 33.5;
  world->worldY = -70;
  game->usePortal(1);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(written[0].get("sceneNum").deepEquals(Dyn(1)));
  EXPECT_TRUE(written[0].has("scene1"));
  EXPECT_FALSE(written[0].has("scene2"));
}

// The end of the program (the window closed, a quit signal) saves the world as it is then: the
// save object is filled from the live world first, ahead of the storages' own exit saves, so a
// record that the write adds still reaches the settings' save.
TEST_F(WorldSaveInGame, TheProgramsEndSavesTheLiveWorldFirst) {
  std::vector<std::string> order;
  quorant::ExitListeners::add([&](int) { order.push_back("settings"); });
  world->tick = 5;
  world->whenFirstWritten([&] { order.push_back("listed"); });
  world->savee();
  ASSERT_EQ(written.size(), 1u);
  world->tick = 6;
  world->setFG(3, 4, "air");
  world->worldX = 22.5;
  world->whenFirstWritten([&] { order.push_back("listed at the end"); });
  EXPECT_TRUE(quorant::ExitListeners::runOnce(0));
  ASSERT_EQ(written.size(), 2u);
  EXPECT_TRUE(written[1].get("tick").deepEquals(Dyn(6)));
  EXPECT_TRUE(written[1].get("worldX").deepEquals(Dyn(22.5)));
  EXPECT_TRUE(written[1].get("scene1").get(3).get(4).isNull());
  EXPECT_EQ(order, (std::vector<std::string>{"listed", "listed at the end", "settings"}));
}

// A world whose saves all fail (a full disk from its first save on) is still saved at the end,
// and a failure there ends the program with a failure.
TEST_F(WorldSaveInGame, AnExitSaveIsTriedAfterFailedSavesAndItsFailureEndsTheProgramWithAFailure) {
  failing = true;
  world->savee();
  world->tick = 8;
  EXPECT_FALSE(quorant::ExitListeners::runOnce(0));
  EXPECT_EQ(written.size(), 0u);
  EXPECT_EQ(reports(), 2u);
}

TEST_F(WorldSaveInGame, LeavingSavesOnceAndADeletedWorldStaysDeleted) {
  world->tick = 5;
  game->exit();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(written[0].get("tick").deepEquals(Dyn(5)));
  EXPECT_TRUE(world->isClosed());
  EXPECT_FALSE(world->saveStorage->hasExitListener());

  // The menu deletes the world; a closure of the old screen saves later; the program ends.
  std::string file = world->saveStorage->fullPath;
  std::filesystem::remove(file);
  world->savee();
  world->threadedSave().get();
  EXPECT_TRUE(varnel_test::traced("after it was left; nothing is written"));
  EXPECT_TRUE(quorant::ExitListeners::runOnce(0));
  quorant::LocalStorage::flushSaves();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(written.size(), 1u);
}

}  // namespace
