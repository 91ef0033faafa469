// Opening a world: from its storage entry "Worlds/<id>" (the world list, a new world) or from the
// text of an imported world file.
//
// A world that cannot be opened is never written: an id the storage refuses, a file that cannot be
// read (cut short, corrupt, holding something other than a map or a save object), a save object
// whose upgrade fails, a save of a newer version the player has not agreed to open, a missing
// file where the world list expected one. The reason is traced, the file stays byte for byte, and
// onNotLoaded runs, so the world list can say the world is invalid (or ask) and the game goes on.
// (A new world made later under that id keeps the file aside at its first save; see LocalStorage.)
// Only a missing file is a new world, and nothing is written for it before its first save.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "globalsave/SaveReading.hpp"
#include "persistence/SaveKeys.hpp"
#include "persistence/WorldText.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/Json.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

std::shared_ptr<World> World::openStored(const std::string& id, OwnedCallback onLoaded, OwnedCallback onNotLoaded,
                                         const OpenOptions& options) {
  auto world = std::make_shared<World>();
  // The callbacks run inside fromLocalStorage, while `world` holds the World.
  auto owned = [&world](const OwnedCallback& cb) -> Callback {
    if (!cb) return {};
    return [&world, cb](World&) { cb(world); };
  };
  world->fromLocalStorage(id, owned(onLoaded), owned(onNotLoaded), options);
  return world;
}

void World::fromLocalStorage(const std::string& id, Callback onLoaded, Callback onNotLoaded,
                             const OpenOptions& options) {
  loadingWorld = true;
  opened = Opened::NOT_YET;
  if (!options.name.empty()) fileName = options.name;
  auto refuse = [&](std::string_view why) {
    loadingWorld = false;
    opened = Opened::REFUSED;
    quorant::trace(quorant::cat("Warning: the world \"", id, "\" cannot be opened and is left as it is: ", why));
    if (onNotLoaded) onNotLoaded(*this);
  };
  // Ids come from the world list and from imported files: a name that is no plain file name
  // is refused before the disk is touched.
  try {
    quorant::LocalStorage::checkName(id);
  } catch (const std::exception& e) {
    refuse(e.what());
    return;
  }
  std::string whyUnreadable;
  bool refused = false;
  std::string path;
  quorant::LocalStorage::openOrStartEmpty(
      id, STORAGE_FOLDER,
      [&](quorant::LocalStorage& entry) {
        if (whyUnreadable.empty()) {
          storageLoaded(entry, options, onLoaded, onNotLoaded);
          return;
        }
        // Not this world's to write: no exit save, no save of a fresh world over it.
        entry.removeSaveOnExitListener();
        path = entry.fullPath;
        refused = true;
      },
      whyUnreadable);
  if (refused) refuse(quorant::cat("its file ", path, " cannot be read (", whyUnreadable, ")"));
}

std::optional<std::string> World::storedVersion(const Dyn& save) {
  return save_reading::toText(save.get(SaveKey::VERSION));
}

void World::storageLoaded(quorant::LocalStorage& entry, const OpenOptions& options, const Callback& onLoaded,
                          const Callback& onNotLoaded) {
  loadingWorld = false;
  // A file that is there but is no world this game can open stays as it is, and counts as
  // unreadable from now on: nothing writes over it, and a new world made under its name keeps it
  // aside first (".unreadable-N").
  auto leave = [&](Opened outcome, std::string_view why) {
    entry.removeSaveOnExitListener();
    if (exitSaveId_ != 0) quorant::ExitListeners::remove(exitSaveId_);
    exitSaveId_ = 0;
    if (entry.hadFile()) entry.markUnreadable();
    saveStorage = nullptr;
    worldData = Dyn();
    opened = outcome;
    quorant::trace(quorant::cat("Warning: the world \"", entry.name, "\" cannot be opened and is left as it is: ", why));
    if (onNotLoaded) onNotLoaded(*this);
  };
  if (!entry.hadFile()) {
    if (!options.missingIsNew) {
      leave(Opened::REFUSED, quorant::cat("its file ", entry.fullPath, " is missing"));
      return;
    }
    // A new world. Nothing is written yet: its first save writes it whole, so no empty world is
    // ever stored under its name.
    saveStorage = quorant::Ref<quorant::LocalStorage>(&entry);
    entry.removeSaveOnExitListener();
    opened = Opened::NEW;
    if (onNotLoaded) onNotLoaded(*this);
    return;
  }
  Dyn stored = entry.data.get("data");
  if (!stored.isKeyed()) {
    // Reading it would upgrade an empty world and write that over the file.
    leave(Opened::REFUSED, stored.isNull() ? quorant::cat(entry.fullPath, " holds no save object (no key \"data\")")
                                           : quorant::cat("the save object in ", entry.fullPath, " is ",
                                                          quorant::kindName(stored.kind()), ", not a record"));
    return;
  }
  if (!options.newerAccepted) {
    // A save of a newer version is not read, and so never rewritten, before the player agrees.
    std::optional<std::string> version = storedVersion(stored);
    if (version && isVersionText(*version) && versionToNumber(*version) > versionToNumber(CURRENT_VERSION)) {
      leave(Opened::NEWER, quorant::cat(entry.fullPath, " was saved by the newer version ", *version));
      return;
    }
  }
  saveStorage = quorant::Ref<quorant::LocalStorage>(&entry);
  worldData = stored;
  try {
    loadScene();
  } catch (const std::exception& e) {
    leave(Opened::REFUSED, quorant::cat(entry.fullPath, " could not be loaded: ", e.what()));
    return;
  }
  opened = Opened::LOADED;
  saveAtProgramEnd();
  if (onLoaded) onLoaded(*this);
}

World* World::fromFileData(std::string_view data, bool load) {
  Dyn parsed;
  try {
    parsed = quorant::Json::parse(decodeWorldText(data));
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Warning: the world file cannot be read: ", e.what()));
    return nullptr;
  }
  if (!parsed.isKeyed()) {
    quorant::trace(quorant::cat("Warning: the world file holds ", quorant::kindName(parsed.kind()), ", not a world"));
    return nullptr;
  }
  worldData = parsed;
  if (load) loadScene();
  return this;
}

}  // namespace varnel
