// Opening a world: from its storage entry "Worlds/<id>" (the world list, a new world) or from the
// text of an imported world file.
//
// A world that cannot be opened is never written: an id the storage refuses, a file that cannot be
// read (cut short, corrupt, holding something other than a map or a save object), a save object
// whose upgrade fails. The reason is traced, the file stays byte for byte, and onNotLoaded runs,
// so the world list can say the world is invalid and the game goes on. (A new world made later
// under that id keeps the unreadable file aside at its first save; see LocalStorage.)
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "persistence/WorldText.hpp"
#include "quorant/Json.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

std::shared_ptr<World> World::openStored(const std::string& id, OwnedCallback onLoaded, OwnedCallback onNotLoaded) {
  auto world = std::make_shared<World>();
  // The callbacks run inside fromLocalStorage, while `world` holds the World.
  auto owned = [&world](const OwnedCallback& cb) -> Callback {
    if (!cb) return {};
    return [&world, cb](World&) { cb(world); };
  };
  world->fromLocalStorage(id, owned(onLoaded), owned(onNotLoaded));
  return world;
}

void World::fromLocalStorage(const std::string& id, Callback onLoaded, Callback onNotLoaded) {
  loadingWorld = true;
  auto refuse = [&](std::string_view why) {
    loadingWorld = false;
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
  quorant::LocalStorage::openOrStartEmpty(
      id, "Worlds",
      [&](quorant::LocalStorage& entry) {
        if (whyUnreadable.empty()) {
          storageLoaded(entry, whyUnreadable, onLoaded, onNotLoaded);
          return;
        }
        // Not this world's to write: no exit save, no save of a fresh world over it.
        entry.removeSaveOnExitListener();
        refused = true;
      },
      whyUnreadable);
  if (refused) refuse(quorant::cat("its file cannot be read (", whyUnreadable, ")"));
}

void World::storageLoaded(quorant::LocalStorage& entry, const std::string&, const Callback& onLoaded,
                          const Callback& onNotLoaded) {
  loadingWorld = false;
  if (!entry.data.has("data")) {
    // A new world: saved at once, and only by explicit saves from now on.
    saveStorage = quorant::Ref<quorant::LocalStorage>(&entry);
    entry.removeSaveOnExitListener();
    savee();
    if (onNotLoaded) onNotLoaded(*this);
    return;
  }
  Dyn stored = entry.data.get("data");
  if (!stored.isKeyed()) {
    // Reading it would upgrade an empty world and write that over the file.
    entry.removeSaveOnExitListener();
    quorant::trace(quorant::cat("Warning: the world \"", entry.name,
                                "\" cannot be opened and is left as it is: its save object is ",
                                quorant::kindName(stored.kind()), ", not a record"));
    if (onNotLoaded) onNotLoaded(*this);
    return;
  }
  saveStorage = quorant::Ref<quorant::LocalStorage>(&entry);
  worldData = stored;
  try {
    loadScene();
  } catch (const std::exception& e) {
    entry.removeSaveOnExitListener();
    quorant::trace(quorant::cat("Warning: the world \"", entry.name, "\" could not be loaded: ", e.what()));
    if (onNotLoaded) onNotLoaded(*this);
    return;
  }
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
