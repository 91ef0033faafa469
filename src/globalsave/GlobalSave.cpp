#include "globalsave/GlobalSave.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "globalsave/SaveReading.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::LocalStorage;

quorant::Ref<LocalStorage> GlobalSave::localStorage;
bool GlobalSave::loaded = false;
// The switches and numbers get their start values from the table below.
bool GlobalSave::touchControls;
bool GlobalSave::hideGUI;
bool GlobalSave::focusPause;
bool GlobalSave::showArmor;
int32_t GlobalSave::soundVol;
int32_t GlobalSave::songVol;
int32_t GlobalSave::qual;
int32_t GlobalSave::particles;
bool GlobalSave::spaceJump;
bool GlobalSave::useRightClickKey;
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

LocalStorage& targetStorage(LocalStorage* storage) {
  if (storage) return *storage;
  if (!GlobalSave::localStorage) throw std::logic_error("The settings storage is not open");
  return *GlobalSave::localStorage;
}

void applyMusicVolume() { quorant::Audio::set_musicVolume(GlobalSave::songVol / 100.0); }

// The six switches and four numbers that a full backup carries too, in the order the settings
// are read and written, with their start values.
struct Scalar {
  const char* name;
  bool* flag;       // a switch, or
  int32_t* number;  // a number
  int32_t start;
};
const Scalar SCALARS[] = {
    {"touchControls", &GlobalSave::touchControls, nullptr, false},
    {"hideGUI", &GlobalSave::hideGUI, nullptr, false},
    {"focusPause", &GlobalSave::focusPause, nullptr, true},
    {"showArmor", &GlobalSave::showArmor, nullptr, true},
    {"soundVol", nullptr, &GlobalSave::soundVol, 100},
    {"songVol", nullptr, &GlobalSave::songVol, 50},
    {"qual", nullptr, &GlobalSave::qual, 3},
    {"particles", nullptr, &GlobalSave::particles, 3},
    {"spaceJump", &GlobalSave::spaceJump, nullptr, true},
    {"useRightClickKey", &GlobalSave::useRightClickKey, nullptr, false},
};

Dyn valueOf(const Scalar& s) { return s.flag ? Dyn(*s.flag) : Dyn(*s.number); }

void take(const Scalar& s, const Dyn& stored) {
  if (s.flag)
    *s.flag = storedBool(stored);
  else
    *s.number = storedInt(stored);
  // The particle setting multiplies spawn counts: a damaged or edited file's 2147483647 would
  // ask one torch for billions of particles. It is one of the levels 0 (none) to 3.
  if (s.number == &GlobalSave::particles) *s.number = std::clamp(*s.number, 0, GlobalSave::PARTICLES_MAX);
}

void setScalarStartValues() {
  for (const Scalar& sc : SCALARS) {
    if (sc.flag)
      *sc.flag = sc.start != 0;
    else
      *sc.number = sc.start;
  }
}

[[maybe_unused]] const bool gScalarsStarted = (setScalarStartValues(), true);

}  // namespace

// Function-local, so a part may register from its own static start-up in any order.
std::vector<GlobalSave::Listener>& GlobalSave::listeners() {
  static std::vector<Listener> registered;
  return registered;
}

void GlobalSave::listen(Listener listener) { listeners().push_back(std::move(listener)); }

quorant::Dyn GlobalSave::newestSkin() { return skins.get(0); }

void GlobalSave::initialize(const std::function<void()>& onReady) {
  resetKeyBindings();
  for (const Listener& l : listeners())
    if (l.beforeRead) l.beforeRead();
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
        entry.description = "the settings";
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
  LocalStorage& s = targetStorage(storage);
  // Nothing could be read: the start values stay, and the first-run save is not made.
  if (s.isUnreadable()) {
    restoreWorldList("its file cannot be read");
    return;
  }
  Dyn data = s.data;
  if (data.get("worldList").isNull()) {
    // A first run; or a file that lost its list, which the save below then keeps aside.
    if (restoreWorldList(s.hadFile() ? "its file has no \"worldList\"" : "there is no settings file") && s.hadFile())
      s.markUnreadable();
    save(&s);
    return;
  }
  for (const Scalar& sc : SCALARS) take(sc, data.get(sc.name));
  // The rest of the game relies on the list and the two maps being there: one that is missing
  // or of another kind is replaced by its start value (the default bindings for keyBindings).
  Dyn v = data.get("skins");
  skins = v.isArray() ? v : Dyn::array();
  v = data.get("keyBindings");
  keyBindings = v.isMap() ? v : copyDefaultKeyBindings();
  v = data.get("worldList");
  worldList = v.isMap() ? v : Dyn::map();
  if (!v.isMap() && restoreWorldList(quorant::cat("its \"worldList\" is ", quorant::kindName(v.kind()), ", not a map")))
    s.markUnreadable();
  version = storedText(data.get("version"));
  scavengerUsername = storedText(data.get("scavengerUsername"));
  // Settings stored before the tutorial existed count as having done it.
  v = data.get("completedTutorial");
  completedTutorial = v.isNull() ? true : storedBool(v);

  for (const Listener& l : listeners())
    if (l.afterRead) l.afterRead();
  applyMusicVolume();
}

bool GlobalSave::save(LocalStorage* storage) {
  LocalStorage& s = targetStorage(storage);
  if (!s.data.isMap()) s.data = Dyn::map();
  Dyn d = s.data;
  for (const Scalar& sc : SCALARS) d.set(sc.name, valueOf(sc));
  // The statics' own objects: changes made inside them later reach the exit save too.
  d.set("skins", skins);
  d.set("keyBindings", keyBindings);
  d.set("worldList", worldList);
  d.set("version", textValue(version));
  d.set("scavengerUsername", textValue(scavengerUsername));
  d.set("completedTutorial", completedTutorial);
  if (keepUnreadableFile_ && s.isUnreadable()) return true;
  // A folder that cannot be written, a full disk: the line says so and the game goes on with
  // the settings it holds; the next save, or the exit save, tries again.
  return s.trySave();
}

int32_t GlobalSave::set_qual(int32_t value) {
  qual = value;
  return value;
}

Dyn GlobalSave::createBackupObject() {
  Dyn backup = Dyn::record();
  for (const Scalar& sc : SCALARS) backup.set(sc.name, valueOf(sc));
  backup.set("keyBindings", quorant::Helpers::objectifyObjectsInMap(keyBindings));
  return backup;
}

void GlobalSave::loadBackupObject(const Dyn& object) {
  if (!object.isKeyed()) return;
  // A backup comes from a file someone made: its numbers are held to the ranges the settings
  // page offers, and its bindings to the shape the game reads.
  for (const Scalar& sc : SCALARS) {
    if (!object.has(sc.name)) continue;
    take(sc, object.get(sc.name));
    if (sc.number == &soundVol || sc.number == &songVol) *sc.number = std::clamp(*sc.number, 0, 100);
    // The particle level keeps its own range, 0 (none) to 3, which `take` has applied.
    if (sc.number == &qual) *sc.number = std::clamp(*sc.number, 1, 3);
  }
  // A backup whose bindings are no object keeps the player's bindings rather than wiping them.
  Dyn bindings = object.get("keyBindings");
  if (!bindings.isKeyed()) return;
  Dyn kept = Dyn::map();
  bindings.fields().forEach([&](const std::string& action, const Dyn& binding) {
    if (kept.size() >= BACKUP_KEY_BINDINGS || !binding.isKeyed()) return;
    Dyn id = binding.get("id");
    const int32_t code = id.isNumber() ? save_reading::saturate32(id.asFloat()) : NO_KEY;
    Dyn name = binding.get("name");
    const char* label = keyLabel(code);
    kept.set(action, Dyn::map({{"id", code},
                               {"name", name.isString() ? Dyn(quorant::utf8Substr(name.asString(), 0, 40))
                                                        : Dyn(label ? label : "None")}}));
  });
  keyBindings = kept;
}

void GlobalSave::restoreBackupObject(const Dyn& object) {
  if (!object.isKeyed()) return;
  for (const Scalar& sc : SCALARS)
    if (object.has(sc.name)) take(sc, object.get(sc.name));
  Dyn bindings = object.get("keyBindings");
  if (bindings.isKeyed()) keyBindings = quorant::Helpers::mappifyObjectsInMap(bindings);
}

void GlobalSave::reset() {
  if (localStorage) localStorage->removeSaveOnExitListener();
  localStorage = nullptr;
  loaded = false;
  setScalarStartValues();
  skins = Dyn::array();
  keyBindings = Dyn::map();
  version = "";
  completedTutorial = false;
  worldList = Dyn::map();
  scavengerUsername = "";
  readError.clear();
  keepUnreadableFile_ = false;
}
VARNEL_RESET_STATICS(GlobalSave::reset);

}  // namespace varnel
