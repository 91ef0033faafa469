#include "persistence/GlobalSave.hpp"

#include <stdexcept>

#include "quorant/Audio.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "skins/SkinLoader.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::LocalStorage;

quorant::Ref<LocalStorage> GlobalSave::localStorage;
bool GlobalSave::loaded = false;
bool GlobalSave::touchControls = false;
bool GlobalSave::hideGUI = false;
bool GlobalSave::focusPause = true;
bool GlobalSave::showArmor = true;
int32_t GlobalSave::soundVol = 100;
int32_t GlobalSave::songVol = 50;
int32_t GlobalSave::qual = 3;
int32_t GlobalSave::particles = 3;
bool GlobalSave::spaceJump = true;
bool GlobalSave::useRightClickKey = false;
Dyn GlobalSave::skins = Dyn::array();
Dyn GlobalSave::keyBindings = Dyn::map();
std::optional<std::string> GlobalSave::version = "";
bool GlobalSave::completedTutorial = false;
Dyn GlobalSave::worldList = Dyn::map();
std::optional<std::string> GlobalSave::scavengerUsername = "";
std::string GlobalSave::readError;
bool GlobalSave::keepUnreadableFile_ = false;

namespace {

// Stored values are taken without a test of their kind, the way the settings were always read:
// a boolean is true when present and not false or zero; a number is whole, a boolean 0 or 1,
// anything else 0; a text is a string, anything else none.
bool storedBool(const Dyn& v) {
  if (v.isNull()) return false;
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return v.asFloat() != 0.0;
  return true;
}

int32_t storedInt(const Dyn& v) {
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return v.asInt();
}

std::optional<std::string> storedText(const Dyn& v) {
  if (v.isString()) return v.asString();
  return std::nullopt;
}

Dyn textValue(const std::optional<std::string>& t) { return t ? Dyn(*t) : Dyn(); }

LocalStorage& target(LocalStorage* storage) {
  if (storage) return *storage;
  if (!GlobalSave::localStorage) throw std::logic_error("The settings storage is not open");
  return *GlobalSave::localStorage;
}

void applyMusicVolume() { quorant::Audio::set_musicVolume(GlobalSave::songVol / 100.0); }

}  // namespace

void GlobalSave::initialize(const std::function<void()>& onReady) {
  resetKeyBindings();
  SkinLoader::loadDefault(true, *SkinLoader::frames, true);
  applyMusicVolume();

  readError.clear();
  std::string why;
  struct Guard {
    ~Guard() { keepUnreadableFile_ = false; }
  } guard;
  localStorage = LocalStorage::openOrStartEmpty(
      STORAGE_NAME, "",
      [&](LocalStorage& entry) {
        localStorage = quorant::Ref<LocalStorage>(&entry);
        if (entry.isUnreadable()) {
          readError = why;
          keepUnreadableFile_ = true;
          quorant::trace(quorant::cat("Error reading the settings file ", entry.fullPath, ": ", why,
                                      ". Starting with the default settings; the file is kept, and set aside "
                                      "when the settings are next saved"));
        }
        load(&entry);
        loaded = true;
        if (onReady) onReady();
      },
      why);
}

void GlobalSave::load(LocalStorage* storage) {
  LocalStorage& s = target(storage);
  // Nothing could be read: the start values stay, and the first-run save is not made.
  if (s.isUnreadable()) return;
  Dyn data = s.data;
  if (data.get("worldList").isNull()) {
    save(&s);
    return;
  }
  touchControls = storedBool(data.get("touchControls"));
  hideGUI = storedBool(data.get("hideGUI"));
  focusPause = storedBool(data.get("focusPause"));
  showArmor = storedBool(data.get("showArmor"));
  soundVol = storedInt(data.get("soundVol"));
  songVol = storedInt(data.get("songVol"));
  qual = storedInt(data.get("qual"));
  particles = storedInt(data.get("particles"));
  spaceJump = storedBool(data.get("spaceJump"));
  useRightClickKey = storedBool(data.get("useRightClickKey"));
  // The rest of the game relies on the list and the two maps being there: one that is missing
  // or of another kind is replaced by its start value (the default bindings for keyBindings).
  Dyn v = data.get("skins");
  skins = v.isArray() ? v : Dyn::array();
  v = data.get("keyBindings");
  keyBindings = v.isMap() ? v : copyDefaultKeyBindings();
  v = data.get("worldList");
  worldList = v.isMap() ? v : Dyn::map();
  version = storedText(data.get("version"));
  scavengerUsername = storedText(data.get("scavengerUsername"));
  // Settings stored before the tutorial existed count as having done it.
  v = data.get("completedTutorial");
  completedTutorial = v.isNull() ? true : storedBool(v);

  if (scavengerUsername) ScavengerManager::username = *scavengerUsername;
  if (!skins.get(0).isNull()) SkinLoader::loadFromData(skins.get(0), *SkinLoader::frames);
  applyMusicVolume();
}

void GlobalSave::save(LocalStorage* storage) {
  LocalStorage& s = target(storage);
  if (!s.data.isMap()) s.data = Dyn::map();
  Dyn d = s.data;
  d.set("touchControls", touchControls);
  d.set("hideGUI", hideGUI);
  d.set("focusPause", focusPause);
  d.set("showArmor", showArmor);
  d.set("soundVol", soundVol);
  d.set("songVol", songVol);
  d.set("qual", qual);
  d.set("particles", particles);
  d.set("spaceJump", spaceJump);
  d.set("useRightClickKey", useRightClickKey);
  // The statics' own objects: changes made inside them later reach the exit save too.
  d.set("skins", skins);
  d.set("keyBindings", keyBindings);
  d.set("worldList", worldList);
  d.set("version", textValue(version));
  d.set("scavengerUsername", textValue(scavengerUsername));
  d.set("completedTutorial", completedTutorial);
  if (keepUnreadableFile_ && s.isUnreadable()) return;
  s.save();
}

int32_t GlobalSave::set_qual(int32_t value) {
  qual = value;
  return value;
}

Dyn GlobalSave::createBackupObject() {
  return Dyn::record({
      {"particles", particles},
      {"songVol", songVol},
      {"hideGUI", hideGUI},
      {"keyBindings", quorant::Helpers::objectifyObjectsInMap(keyBindings)},
      {"soundVol", soundVol},
      {"touchControls", touchControls},
      {"qual", qual},
      {"showArmor", showArmor},
      {"useRightClickKey", useRightClickKey},
      {"spaceJump", spaceJump},
      {"focusPause", focusPause},
  });
}

void GlobalSave::loadBackupObject(const Dyn& object) {
  if (!object.isKeyed()) return;
  auto takeBool = [&](const char* name, bool& field) {
    if (object.has(name)) field = storedBool(object.get(name));
  };
  auto takeInt = [&](const char* name, int32_t& field) {
    if (object.has(name)) field = storedInt(object.get(name));
  };
  takeBool("touchControls", touchControls);
  takeBool("hideGUI", hideGUI);
  takeBool("focusPause", focusPause);
  takeBool("showArmor", showArmor);
  takeInt("soundVol", soundVol);
  takeInt("songVol", songVol);
  takeInt("qual", qual);
  takeInt("particles", particles);
  takeBool("spaceJump", spaceJump);
  takeBool("useRightClickKey", useRightClickKey);
  // A backup whose bindings are no object keeps the player's bindings rather than wiping them.
  Dyn bindings = object.get("keyBindings");
  if (bindings.isKeyed()) keyBindings = quorant::Helpers::mappifyObjectsInMap(bindings);
}

void GlobalSave::reset() {
  if (localStorage) localStorage->removeSaveOnExitListener();
  localStorage = nullptr;
  loaded = false;
  touchControls = false;
  hideGUI = false;
  focusPause = true;
  showArmor = true;
  soundVol = 100;
  songVol = 50;
  qual = 3;
  particles = 3;
  spaceJump = true;
  useRightClickKey = false;
  skins = Dyn::array();
  keyBindings = Dyn::map();
  version = "";
  completedTutorial = false;
  worldList = Dyn::map();
  scavengerUsername = "";
  readError.clear();
  keepUnreadableFile_ = false;
}

}  // namespace varnel
