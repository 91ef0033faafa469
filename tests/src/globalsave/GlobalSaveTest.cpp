// The settings store: the first run, reading stored sets, the round trip through the file, the
// exit save, the backup object and files that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"
#include "quorant/LocalStorage.hpp"
#include "src/globalsave/SettingsFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Dyn;
using quorant::ExitListeners;
using varnel::GlobalSave;
using varnel::ScavengerManager;
using varnel::SkinLoader;

using GlobalSaveTest = varnel_test::SettingsFixture;

// Drives the settings statics of GlobalSave against real files in the fixture's temporary folder.
// A test leaves the folder empty or puts a file there, calls initialize, and then compares three
// things: the statics, the text of the file and the fixture's count of replaced files. startValues
// and playerSettings are the two reference sets, and settingsNow gathers the statics into one map
// for expectSettings to compare. The statics outlive a call, so tests that initialize twice reset
// them in between. Maps and arrays are shared by handle, so a change made through one holder shows
// in the others unless it was cloned. The list below is in writing order, because keys() is
// compared as a vector.
const std::vector<std::string> SIXTEEN_KEYS = {
    "touchControls", "hideGUI",   "focusPause",        "showArmor",        "soundVol", "songVol",
    "qual",          "particles", "spaceJump",         "useRightClickKey", "skins",    "keyBindings",
    "worldList",     "version",   "scavengerUsername", "completedTutorial"};

// The start values as the file holds them.
Dyn startValues() {
  // The keyBindings entry is the defaults object itself, not a clone. That is enough for
  // comparing, but a caller must not edit the bindings in the result, or the defaults change for
  // the whole process.
  return Dyn::map({{"touchControls", false},
                   {"hideGUI", false},
                   {"focusPause", true},
                   {"showArmor", true},
                   {"soundVol", 100},
                   {"songVol", 50},
                   {"qual", 3},
                   {"particles", 3},
                   {"spaceJump", true},
                   {"useRightClickKey", false},
                   {"skins", Dyn::array()},
                   {"keyBindings", GlobalSave::defaultKeyBindings},
                   {"worldList", Dyn::map()},
                   {"version", ""},
                   {"scavengerUsername", ""},
                   {"completedTutorial", false}});
}

// A stored set of some other player, every key present.
Dyn playerSettings() {
  // Cloned before the edit: a plain copy of a Dyn map is a second handle to the same map, so the
  // set below would rebind the default inventory key too.
  Dyn bindings = quorant::Helpers::clone(GlobalSave::defaultKeyBindings);
  bindings.set("inventory", Dyn::map({{"id", 73}, {"name", "I"}}));
  // All sixteen values differ from startValues (soundVol is 40 against 100, focusPause false
  // against true), so a setting that was not taken from the file cannot pass by accident.
  return Dyn::map({{"touchControls", true},
                   {"hideGUI", true},
                   {"focusPause", false},
                   {"showArmor", false},
                   {"soundVol", 40},
                   {"songVol", 20},
                   {"qual", 1},
                   {"particles", 2},
                   {"spaceJump", false},
                   {"useRightClickKey", true},
                   {"skins", Dyn::array({Dyn::array({Dyn::array({-1, 0})})})},
                   {"keyBindings", bindings},
                   {"worldList", Dyn::map({{"Home", Dyn::map({{"name", "Home"}, {"data", "Home"}})}})},
                   {"version", "1.31.1"},
                   {"scavengerUsername", "Digger"},
                   {"completedTutorial", true}});
}

// Keeps an unset text apart from an empty one: no value becomes null, while "" stays a string. A
// first run leaves the version as "", a file without that key leaves it unset.
Dyn text(const std::optional<std::string>& t) { return t ? Dyn(*t) : Dyn(); }

// The sixteen settings as the statics hold them now.
Dyn settingsNow() {
  // Not a snapshot: skins, keyBindings and worldList are the live objects of the statics. Clone
  // the result if it has to outlast an edit or a reset, as the round trip test does.
  return Dyn::map({{"touchControls", GlobalSave::touchControls},
                   {"hideGUI", GlobalSave::hideGUI},
                   {"focusPause", GlobalSave::focusPause},
                   {"showArmor", GlobalSave::showArmor},
                   {"soundVol", GlobalSave::soundVol},
                   {"songVol", GlobalSave::songVol},
                   {"qual", GlobalSave::qual},
                   {"particles", GlobalSave::particles},
                   {"spaceJump", GlobalSave::spaceJump},
                   {"useRightClickKey", GlobalSave::useRightClickKey},
                   {"skins", GlobalSave::skins},
                   {"keyBindings", GlobalSave::keyBindings},
                   {"worldList", GlobalSave::worldList},
                   {"version", text(GlobalSave::version)},
                   {"scavengerUsername", text(GlobalSave::scavengerUsername)},
                   {"completedTutorial", GlobalSave::completedTutorial}});
}

// Each key of `expected` against the statics, named in the failure.
void expectSettings(const Dyn& expected) {
  // Only the keys in `expected` are visited, so a partial map is allowed and the settings it omits
  // go unchecked. The golden file test leaves out skins, keyBindings and worldList this way and
  // checks them separately.
  Dyn now = settingsNow();
  for (const std::string& key : expected.keys())
    EXPECT_TRUE(now.get(key).deepEquals(expected.get(key))) << key << " is " << now.get(key).toString();
}

// Lives as long as the process and is not touched by the fixture, so a test that compares it has
// to set it to zero first.
int onReadyCalls = 0;
void countReady() { ++onReadyCalls; }

TEST_F(GlobalSaveTest, FirstRunWritesTheSixteenStartValues) {
  onReadyCalls = 0;
  // Sampled inside the callback: once initialize has returned, the flag could no longer show
  // whether it was set before or after the callback ran.
  bool loadedWhenReady = false;
  GlobalSave::initialize([&] {
    loadedWhenReady = GlobalSave::loaded;
    countReady();
  });
  EXPECT_EQ(onReadyCalls, 1);
  EXPECT_TRUE(loadedWhenReady);
  ASSERT_TRUE(GlobalSave::localStorage);
  EXPECT_EQ(GlobalSave::localStorage->fullPath, path());
  // The fixture counts each rename of a finished file into place, so 1 means the sixteen values
  // went out together in a single replacement.
  EXPECT_EQ(writes, 1);

  Dyn file = stored();
  EXPECT_EQ(file.keys(), SIXTEEN_KEYS);  // in the order they are put
  EXPECT_TRUE(file.deepEquals(startValues()));
  EXPECT_FALSE(GlobalSave::completedTutorial);
  EXPECT_EQ(GlobalSave::version, "");
  EXPECT_TRUE(GlobalSave::readError.empty());
  // The song volume is a percentage and the music volume a fraction: the start value 50 gives 0.5.
  EXPECT_EQ(quorant::Audio::get_musicVolume(), 0.5);
  EXPECT_EQ(SkinLoader::msg, "Default skin loaded!");
  // The file's bindings are the store's own map, not the defaults object.
  EXPECT_TRUE(GlobalSave::localStorage->data.get("keyBindings").same(GlobalSave::keyBindings));
  // If the two were one object, rebinding a key would change the defaults as well, and a later
  // reset of the bindings would bring back the edit.
  EXPECT_FALSE(GlobalSave::keyBindings.same(GlobalSave::defaultKeyBindings));
}

// worldList is the marker of a complete stored set. Without it the other fifteen values are
// ignored although they are readable: soundVol is 40 in the file, yet the start value 100 is used
// and the file is overwritten with the start values.
TEST_F(GlobalSaveTest, AStoredSetWithoutWorldListCountsAsEmpty) {
  Dyn partial = playerSettings();
  partial.remove("worldList");
  putSettings(partial);
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(GlobalSave::soundVol, 100);
  EXPECT_FALSE(GlobalSave::hideGUI);
  // The default id 69 (E) leads to engine key 101; the stored id 73 (I) would have given 105.
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), 101);  // the defaults, not the stored "I"
  EXPECT_EQ(ScavengerManager::username, "");
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(stored().deepEquals(startValues()));

  // A stored null is as good as none.
  GlobalSave::reset();
  partial.set("worldList", Dyn());
  putSettings(partial);
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(GlobalSave::soundVol, 100);
  EXPECT_TRUE(stored().deepEquals(startValues()));
}

TEST_F(GlobalSaveTest, StoredSettingsAreReadBackWithoutWriting) {
  putSettings(playerSettings());
  std::string before = contents();
  GlobalSave::initialize(countReady);
  // The counter also catches a rewrite with identical bytes, which the comparison of the text
  // below would miss.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(contents(), before);
  expectSettings(playerSettings());
  EXPECT_EQ(ScavengerManager::username, "Digger");
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), 105);
  EXPECT_EQ(SkinLoader::msg, "Saved skin loaded!");
  EXPECT_EQ(quorant::Audio::get_musicVolume(), 0.2);
  // The statics hold the read objects themselves.
  EXPECT_TRUE(GlobalSave::worldList.same(GlobalSave::localStorage->data.get("worldList")));
}

// The parts above the store (the skin, the hunt's name) take their settings through listeners:
// one hears the start before the file is read and the settings once read, never an entry
// that held none, and a reset keeps it.
TEST_F(GlobalSaveTest, AListenerHearsTheStartAndTheSettingsRead) {
  // Static because the listener stays registered after this test ends and its lambdas, which
  // capture nothing, still push into the list whenever a later test in the same process
  // initializes the settings.
  static std::vector<std::string> heard;
  // The static initializer runs once per process, so repeating the test does not add a second
  // listener that would double each entry. The comma expression supplies the value, whatever
  // listen returns.
  [[maybe_unused]] static const bool registered =
      (GlobalSave::listen({.beforeRead = [] { heard.push_back("start"); },
                           .afterRead = [] { heard.push_back("read " + GlobalSave::scavengerUsername.value_or("-")); }}),
       true);
  heard.clear();
  putSettings(playerSettings());
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "read Digger"}));

  GlobalSave::reset();
  heard.clear();
  Dyn partial = playerSettings();
  partial.remove("worldList");
  putSettings(partial);
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"start"}) << "nothing was read";
}

// Once the marker is present the set is taken as it stands and mostly not filled up with start
// values: a missing soundVol reads as 0, not as the 100 of a first run. A missing
// completedTutorial is the odd one out and reads as true. The second half puts one value under six
// different keys in turn to see how each kind converts.
TEST_F(GlobalSaveTest, MissingKeysAndOtherKindsReadAsTheyAlwaysDid) {
  // Only the marker: booleans false, numbers 0, texts none, the tutorial done.
  putSettings(Dyn::map({{"worldList", Dyn::map()}}));
  GlobalSave::initialize(nullptr);
  expectSettings(Dyn::map({{"touchControls", false},
                           {"hideGUI", false},
                           {"focusPause", false},
                           {"showArmor", false},
                           {"soundVol", 0},
                           {"songVol", 0},
                           {"qual", 0},
                           {"particles", 0},
                           {"spaceJump", false},
                           {"useRightClickKey", false},
                           {"version", Dyn()},
                           {"scavengerUsername", Dyn()},
                           {"completedTutorial", true}}));
  EXPECT_EQ(quorant::Audio::get_musicVolume(), 0.0);
  // What the game needs to be there gets its start value instead of none.
  EXPECT_TRUE(GlobalSave::keyBindings.deepEquals(GlobalSave::defaultKeyBindings));
  EXPECT_TRUE(GlobalSave::skins.isArray());
  EXPECT_EQ(GlobalSave::skins.size(), 0u);
  EXPECT_EQ(SkinLoader::msg, "Default skin loaded!");
  EXPECT_EQ(writes, 0);

  // Values of another kind than the setting's.
  struct Case {
    // asBool is false only for 0 and false; the empty text, the map and NaN all count as true.
    // asInt cuts fractions towards zero, so 0.5 gives 0 and -1.5 gives -1, turns true into 1, and
    // gives 0 for texts, maps and NaN. The text "50" is not parsed.
    const char* name;
    Dyn value;
    bool asBool;
    int32_t asInt;
  } cases[] = {
      {"zero", 0, false, 0},        {"two", 2, true, 2},
      {"half", 0.5, true, 0},       {"minusOneAndHalf", -1.5, true, -1},
      {"true", true, true, 1},      {"false", false, false, 0},
      {"text", "50", true, 0},      {"emptyText", "", true, 0},
      {"map", Dyn::map(), true, 0}, {"nan", std::nan(""), true, 0},
  };
  for (const Case& c : cases) {
    // Each round starts with cleared statics and exit listeners, so the result for one value
    // cannot come from the round before it.
    GlobalSave::reset();
    ExitListeners::reset();
    // The marker only has to be there and not null: 7 is no map, yet the rest of the set is still
    // read, and worldList itself ends up as a map.
    putSettings(Dyn::map({{"worldList", 7},
                          {"hideGUI", c.value},
                          {"soundVol", c.value},
                          {"completedTutorial", c.value},
                          {"version", c.value},
                          {"keyBindings", c.value},
                          {"skins", c.value}}));
    GlobalSave::initialize(nullptr);
    EXPECT_EQ(GlobalSave::hideGUI, c.asBool) << c.name;
    EXPECT_EQ(GlobalSave::completedTutorial, c.asBool) << c.name;
    EXPECT_EQ(GlobalSave::soundVol, c.asInt) << c.name;
    // Only a string is accepted as the version. The empty text is one and so counts as a value,
    // whereas 2 or true leave the version unset rather than becoming "2" or "true".
    EXPECT_EQ(GlobalSave::version.has_value(), c.value.isString()) << c.name;
    EXPECT_TRUE(GlobalSave::worldList.isMap()) << c.name;
    // A stored map is used as it is, so the empty one leaves no bindings at all; any other kind is
    // replaced by the fifteen defaults.
    EXPECT_EQ(GlobalSave::keyBindings.size(), c.value.isMap() ? 0u : 15u) << c.name;
    EXPECT_TRUE(GlobalSave::skins.isArray()) << c.name;
  }
}

TEST_F(GlobalSaveTest, TheParticleSettingIsReadAsOneOfItsFourLevels) {
  // A damaged or edited file's number would multiply every spawn count (and overflow it).
  struct Case {
    // Values outside 0 to 3 go to the nearer end: 9 reads as 3 and -5 as 0. The -5 case also shows
    // that a bad number does not simply fall back to the start value, which is 3.
    Dyn stored;
    int32_t read;
  } cases[] = {{9, 3}, {2147483647, 3}, {-5, 0}, {2, 2}, {0, 0}};
  for (const Case& c : cases) {
    GlobalSave::reset();
    ExitListeners::reset();
    putSettings(Dyn::map({{"worldList", Dyn::map()}, {"particles", c.stored}}));
    GlobalSave::initialize(nullptr);
    EXPECT_EQ(GlobalSave::particles, c.read) << c.stored.toString();
    // A backup's settings are read alike.
    GlobalSave::loadBackupObject(Dyn::record({{"particles", c.stored}}));
    EXPECT_EQ(GlobalSave::particles, c.read) << c.stored.toString();
  }
}

TEST_F(GlobalSaveTest, RoundTripThroughTheFile) {
  GlobalSave::initialize(nullptr);
  GlobalSave::touchControls = true;
  GlobalSave::soundVol = 7;
  GlobalSave::set_qual(2);
  GlobalSave::particles = 1;
  GlobalSave::useRightClickKey = true;
  GlobalSave::version = "1.31.1";
  GlobalSave::scavengerUsername = "Mole";
  GlobalSave::completedTutorial = true;
  GlobalSave::skins.push(Dyn::array({Dyn::array({-16777216})}));
  GlobalSave::keyBindings.set("pick", Dyn::map({{"id", 90}, {"name", "Z"}}));
  GlobalSave::worldList.set("w", Dyn::map({{"name", "W"}, {"seed", "12"}, {"date", 1.7e12}}));
  GlobalSave::save();
  // Cloned because three of the entries are the live objects; the expected values must not depend
  // on what happens to those during the reset and the second start.
  Dyn written = quorant::Helpers::clone(settingsNow());

  // Clears the skin loader, the scavenger name and the audio as well as the settings, so the
  // checks that follow can only be met by what the file delivers.
  resetAll();
  GlobalSave::initialize(nullptr);
  expectSettings(written);
  EXPECT_EQ(ScavengerManager::username, "Mole");
  EXPECT_EQ(GlobalSave::getKeyBinding("pick"), 122);
  // 1.7e12 is far beyond the 32-bit integer range, so the date has to stay a float on its way
  // through the file.
  EXPECT_TRUE(GlobalSave::worldList.get("w").get("date").isFloat());
  EXPECT_EQ(SkinLoader::msg, "Saved skin loaded!");
  EXPECT_TRUE(stored().deepEquals(written));
}

// At exit the stored map is written as the last save left it. A plain value such as hideGUI was
// copied into that map by the save, so a later change to the static is not seen. worldList and
// keyBindings are the same objects in both places, so edits inside them are written without
// another save.
TEST_F(GlobalSaveTest, TheExitSaveCarriesTheLastSaveAndTheSharedObjects) {
  GlobalSave::initialize(nullptr);
  GlobalSave::save();
  // Not saved: a switch toggled in a world; still reaching the file: edits inside the maps.
  GlobalSave::hideGUI = true;
  GlobalSave::worldList.set("late", Dyn::map({{"name", "Late"}}));
  // get hands out the binding's own map, so this changes the shared object in place; assigning a
  // new map to the static instead would break the link to the stored data.
  GlobalSave::keyBindings.get("dropItem").set("id", 71);
  EXPECT_TRUE(ExitListeners::runOnce(0));
  quorant::LocalStorage::flushSaves();
  Dyn file = stored();
  EXPECT_FALSE(file.get("hideGUI").asBool());
  EXPECT_TRUE(file.get("worldList").has("late"));
  EXPECT_EQ(file.get("keyBindings").get("dropItem").get("id").asInt(), 71);
}

// --- a folder that cannot be written ---

TEST_F(GlobalSaveTest, AFirstRunThatCannotWriteStartsWithTheStartValuesAndSaysWhy) {
  // Has to come before initialize, because the first run writes its file during that call.
  makeUnwritable();
  bool ready = false;
  GlobalSave::initialize([&] { ready = true; });
  EXPECT_TRUE(ready);
  EXPECT_TRUE(GlobalSave::loaded);
  EXPECT_EQ(GlobalSave::soundVol, 100);
  // The failure is reported through the trace only: initialize still finishes, calls back and
  // leaves usable start values behind.
  EXPECT_TRUE(varnel_test::traced(saveFailure()));
  EXPECT_TRUE(listing().empty());  // no settings file, and no temporary one left behind
}

TEST_F(GlobalSaveTest, ASaveThatFailsKeepsTheChangeInMemoryAndTheOldFileWhole) {
  putSettings(playerSettings());
  const std::string before = contents();
  // Loaded while the folder is still writable, so that the save further down is the first step to
  // meet the failure.
  GlobalSave::initialize(nullptr);
  makeUnwritable();
  GlobalSave::soundVol = 10;
  GlobalSave::worldList.set("New", Dyn::map({{"name", "New"}}));
  EXPECT_FALSE(GlobalSave::save());
  EXPECT_TRUE(varnel_test::traced(saveFailure()));
  EXPECT_EQ(GlobalSave::soundVol, 10);
  // The stored map has taken the new value too, not just the static; that is what lets a later
  // save or the exit save carry it.
  EXPECT_EQ(GlobalSave::localStorage->data.get("soundVol").asInt(), 10);
  EXPECT_EQ(contents(), before);
  // A save replaces the file by renaming a new one over it, so a failed attempt could leave the
  // new one lying around; a single name in the folder shows it was removed.
  EXPECT_EQ(listing(), std::vector<std::string>{"Varnel"});

  // The exit save fails the same way: its line, a failed exit, the file as it was.
  varnel_test::clearTrace();
  EXPECT_FALSE(ExitListeners::runOnce(0));
  // The trace was cleared before the exit, so this line cannot be the one left by the failed save
  // above.
  EXPECT_TRUE(varnel_test::traced(saveFailure()));
  EXPECT_EQ(contents(), before);

  // Once the folder can be written again, the next save carries what was kept.
  makeWritable();
  EXPECT_TRUE(GlobalSave::save());
  EXPECT_EQ(stored().get("soundVol").asInt(), 10);
  EXPECT_TRUE(stored().get("worldList").has("New"));
}

TEST_F(GlobalSaveTest, SetQualChangesOnlyQual) {
  GlobalSave::initialize(nullptr);
  // Already 1 here, from the first run's own write, so the check compares against this number and
  // not against zero.
  int before = writes;
  EXPECT_EQ(GlobalSave::set_qual(2), 2);
  EXPECT_EQ(GlobalSave::qual, 2);
  EXPECT_EQ(writes, before);
  // The file keeps the 3 of the first run: set_qual changes the static, and the caller has to save
  // for it to last.
  EXPECT_EQ(stored().get("qual").asInt(), 3);
}

// The five settings left out are skins, worldList, version, scavengerUsername and
// completedTutorial. The backup is built from records, the kind JSON objects become, while the
// statics hold maps, so the bindings are converted on the way out and again on the way in, both
// the outer object and each binding inside it.
TEST_F(GlobalSaveTest, BackupObjectCarriesElevenSettings) {
  GlobalSave::initialize(nullptr);
  GlobalSave::keyBindings.set("inventory", Dyn::map({{"id", 73}, {"name", "I"}}));
  GlobalSave::soundVol = 30;
  Dyn backup = GlobalSave::createBackupObject();
  ASSERT_TRUE(backup.isRecord());
  std::vector<std::string> names = backup.keys();
  // Sorted so that the comparison checks which names are present and does not depend on the order
  // a record lists them in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"focusPause", "hideGUI", "keyBindings", "particles", "qual", "showArmor",
                                             "songVol", "soundVol", "spaceJump", "touchControls", "useRightClickKey"}));
  EXPECT_EQ(backup.get("soundVol").asInt(), 30);
  Dyn bindings = backup.get("keyBindings");
  ASSERT_TRUE(bindings.isRecord());
  EXPECT_TRUE(bindings.get("inventory").isRecord());
  EXPECT_TRUE(bindings.get("inventory").deepEquals(Dyn::record({{"id", 73}, {"name", "I"}})));
  // A copy: later changes to the bindings do not reach the backup.
  GlobalSave::keyBindings.get("inventory").set("id", 74);
  EXPECT_EQ(bindings.get("inventory").get("id").asInt(), 73);

  // Taking it back, through the JSON the backup file holds.
  GlobalSave::reset();
  // Puts the default E back on inventory, so that the 105 (I) expected below can only come from
  // the backup.
  GlobalSave::resetKeyBindings();
  GlobalSave::loadBackupObject(quorant::Json::parse(quorant::Json::stringify(backup)));
  EXPECT_EQ(GlobalSave::soundVol, 30);
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), 105);
  EXPECT_TRUE(GlobalSave::keyBindings.isMap());
  EXPECT_TRUE(GlobalSave::keyBindings.get("inventory").isMap());
}

TEST_F(GlobalSaveTest, LoadBackupObjectTakesOnlyWhatItHas) {
  GlobalSave::initialize(nullptr);
  GlobalSave::hideGUI = true;
  std::string before = contents();
  // A second handle to the live map, not a copy; the same() checks below use it to show that the
  // bindings object was never swapped.
  Dyn bindings = GlobalSave::keyBindings;

  GlobalSave::loadBackupObject(Dyn::record({{"soundVol", 40}}));
  EXPECT_EQ(GlobalSave::soundVol, 40);
  EXPECT_TRUE(GlobalSave::hideGUI);
  EXPECT_EQ(GlobalSave::songVol, 50);
  EXPECT_TRUE(GlobalSave::keyBindings.same(bindings));
  EXPECT_EQ(quorant::Audio::get_musicVolume(), 0.5);  // the volume is applied later
  EXPECT_EQ(contents(), before);

  // Neither null nor a text is an object with members, so both calls change nothing and soundVol
  // stays at 40.
  GlobalSave::loadBackupObject(Dyn());
  GlobalSave::loadBackupObject(Dyn("settings"));
  EXPECT_EQ(GlobalSave::soundVol, 40);

  // Members of other kinds convert as the file's do; bindings that are no object are not taken.
  GlobalSave::loadBackupObject(Dyn::record({{"hideGUI", 0}, {"qual", true}, {"songVol", Dyn()}, {"keyBindings", 5}}));
  EXPECT_FALSE(GlobalSave::hideGUI);
  EXPECT_EQ(GlobalSave::qual, 1);
  // A member that is present but null still counts as given and converts to 0, unlike the absent
  // songVol of the first call, which left 50 in place.
  EXPECT_EQ(GlobalSave::songVol, 0);
  EXPECT_TRUE(GlobalSave::keyBindings.same(bindings));
  EXPECT_EQ(contents(), before);
}

// The parameter is the raw text of one settings file that cannot be read; the test runs once for
// each text, with a fresh folder each time.
class UnreadableSettings : public varnel_test::SettingsFixture, public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSettings, AreKeptUntilThePlayerSavesAndThenSetAside) {
  const std::string bad = GetParam();
  putText(bad);
  GlobalSave::initialize([] {
    // As the start-up version stamp does.
    GlobalSave::version = "1.31.1";
    // Called from within initialize, so it is not yet a save by the player: the file stays
    // untouched, as the write count of zero shows. The version set just before is kept in memory
    // and reaches the file with the later save.
    GlobalSave::save();
  });
  EXPECT_TRUE(varnel_test::traced("Error reading the settings file " + path()));
  EXPECT_FALSE(GlobalSave::readError.empty());
  EXPECT_TRUE(GlobalSave::loaded);
  EXPECT_EQ(GlobalSave::soundVol, 100);
  EXPECT_FALSE(GlobalSave::completedTutorial);
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), 101);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(contents(), bad);

  // Quitting now leaves it alone too.
  ExitListeners::runOnce(0);
  EXPECT_EQ(contents(), bad);
  varnel_test::traced("Not saving");

  // A save the player causes writes the settings and keeps the old file beside them.
  GlobalSave::soundVol = 60;
  GlobalSave::save();
  // The old text survives byte for byte under a name of its own, so the new settings do not cost
  // the player the damaged file.
  EXPECT_EQ(contents("Varnel.unreadable-1"), bad);
  EXPECT_EQ(stored().get("soundVol").asInt(), 60);
  EXPECT_EQ(stored().get("version").asString(), "1.31.1");
  EXPECT_EQ(stored().keys(), SIXTEEN_KEYS);
  EXPECT_TRUE(varnel_test::traced("Kept the unreadable file"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettings, testing::Values("by3:ab", "i5", "by8:soundVol"));

TEST_F(GlobalSaveTest, AFolderInPlaceOfTheFileIsUnreadableToo) {
  // Something exists at the path but cannot be read as a file. That must lead to the read error
  // and not to a first run, which would try to write there.
  std::filesystem::create_directory(path());
  GlobalSave::initialize(nullptr);
  EXPECT_TRUE(varnel_test::traced("Error reading the settings file"));
  EXPECT_TRUE(GlobalSave::loaded);
  EXPECT_EQ(writes, 0);
}

TEST_F(GlobalSaveTest, TheGoldenSettingsFileStillLoads) {
  // Works on a copy, so the reference file in the test data stays as it is whatever the store
  // does.
  std::filesystem::copy_file(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/Varnel", path());
  std::string before = contents();
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(contents(), before);
  expectSettings(Dyn::map({{"touchControls", false},
                           {"hideGUI", true},
                           {"focusPause", false},
                           {"showArmor", true},
                           {"soundVol", 80},
                           {"songVol", 25},
                           {"qual", 2},
                           {"particles", 1},
                           {"spaceJump", false},
                           {"useRightClickKey", true},
                           {"version", "1.31.1"},
                           {"scavengerUsername", "Trëe Feller"},
                           {"completedTutorial", true}}));
  // The non-ASCII letter shows that names pass through the reader with their bytes intact.
  EXPECT_EQ(ScavengerManager::username, "Trëe Feller");
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), 105);
  // An action set to "None" keeps its entry, as the next check shows, but has no engine key. The
  // lookup reports that as no value instead of falling back to the default Shift.
  EXPECT_EQ(GlobalSave::getKeyBinding("altClick"), std::nullopt);
  EXPECT_EQ(GlobalSave::keyBindings.get("altClick").get("name").asString(), "None");
  EXPECT_EQ(GlobalSave::getKeyBinding("left"), 0x40000050);
  ASSERT_EQ(GlobalSave::worldList.size(), 2u);
  Dyn home = GlobalSave::worldList.get("My_World");
  EXPECT_EQ(home.get("name").asString(), "My World");
  EXPECT_EQ(home.get("seed").asString(), "-812");
  EXPECT_EQ(home.get("date").asFloat(), 1700000000000.0);
  EXPECT_EQ(GlobalSave::worldList.get("Imported").get("fileTimestamp").asFloat(), 1690000000000.0);
  ASSERT_EQ(GlobalSave::skins.size(), 2u);
  EXPECT_TRUE(GlobalSave::skins.get(0).get(0).deepEquals(Dyn::array({0, -1, -16777216})));
  EXPECT_EQ(SkinLoader::msg, "Saved skin loaded!");
}

}  // namespace
