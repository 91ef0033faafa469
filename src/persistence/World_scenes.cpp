// Reading the save object into the world for one scene: opening a world, a portal trip and the
// respawn all come here (World_save.cpp writes the save object and describes its format).
//
// Each key of the save is read by the reader that the save format's table (World_saveKeys.cpp)
// gives its base key (the key without its scene digit). Scene keys of other scenes stay in the
// save object untouched. Every key is read on its own: a reader that raises is traced as "Error
// parsing <key>; <why>" and the walk goes on, so one damaged value costs that value only.
//
// Readers keep values of worldDataMap (a deep copy made here), never of worldData, which the save
// thread may be writing.
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "globalsave/SaveReading.hpp"
#include "persistence/SaveKeys.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

using quorant::Dyn;

bool World::dE(const Dyn& map, std::string_view key) {
  if (!map.isKeyed()) return false;
  const Dyn* v = map.fields().find(key);
  return v && !v->isNull();
}

Dyn World::dG(const Dyn& map, std::string_view key) { return map.get(key); }

void World::dS(const Dyn& map, std::string_view key, Dyn value) { map.set(key, std::move(value)); }

void World::loadScene(std::optional<int32_t> sceneNumber) {
  clearWorldProperties();
  resetWorldChunks();  // the chunks, and the screen's render chunks
  clearWorldEntities();
  if (listener_) listener_->sceneCleared();
  worldDataMap = quorant::Helpers::mappifyObjectsInMap(worldData);

  if (sceneNumber && *sceneNumber > 0) sceneNum = *sceneNumber;
  else if (dE(worldDataMap, SaveKey::SCENE_NUM)) sceneNum = save_reading::toInt(worldDataMap.get(SaveKey::SCENE_NUM));
  else sceneNum = 1;
  if (sceneNum < 1 || sceneNum > 3) {
    // A damaged save: with no scene of that number the player would stand in nothing for good.
    quorant::trace(quorant::cat("Error: the saved scene number ", sceneNum, " names no scene; the overworld opens"));
    sceneNum = 1;
  }

  std::optional<std::string> version = storedVersion(worldDataMap);
  worldVer = version.value_or(std::string());
  if (version != CURRENT_VERSION) {
    // Older (or newer) saves are brought to the current format and stored so at once, before any
    // key is read; an error here leaves loadScene with nothing written.
    keepBeforeUpgrade(version);
    updateWorldVersion(worldDataMap);
    worldData = quorant::Helpers::objectifyObjectsInMap(worldDataMap);
    saveStorageToDisc();
  }

  const std::string current = std::to_string(sceneNum);
  for (const std::string& key : worldDataMap.keys()) {
    try {
      std::string_view base = key;
      char last = key.empty() ? '\0' : key.back();
      if (last == '1' || last == '2' || last == '3') {
        if (std::string_view(&key.back(), 1) != current) continue;
        base.remove_suffix(1);
      }
      SaveKey::Reader reader = SaveKey::readerOf(base);
      if (!reader) continue;
      reader(*this, key, worldDataMap.get(key));
    } catch (const std::exception& e) {
      quorant::trace(quorant::cat("Error parsing ", key, "; ", e.what()));
    }
  }
}

}  // namespace varnel
