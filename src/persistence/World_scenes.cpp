// Reading the save object into the world for one scene: opening a world, a portal trip and the
// respawn all come here (World_save.cpp writes the save object and describes its format).
//
// Each key of the save is read by the reader that the table below gives its base key (the key
// without its scene digit). Scene keys of other scenes stay in the save object untouched. Every
// key is read on its own: a reader that raises is traced as "Error parsing <key>; <why>" and the
// walk goes on, so one damaged value costs that value only.
//
// Readers keep values of worldDataMap (a deep copy made here), never of worldData, which the save
// thread may be writing.
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>

#include "persistence/SaveReading.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_scenes_detail {

using Reader = void (*)(World&, std::string_view key, const Dyn& value);

template <int32_t World::*Field>
void readInt(World& w, std::string_view, const Dyn& v) {
  w.*Field = save_reading::toInt(v);
}
template <bool World::*Field>
void readTruth(World& w, std::string_view, const Dyn& v) {
  w.*Field = save_reading::toTruth(v);
}
template <double World::*Field>
void readNumber(World& w, std::string_view, const Dyn& v) {
  w.*Field = save_reading::toNumber(v);
}
// A text field; a stored null gives the empty text (the field holds no null).
template <std::string World::*Field>
void readText(World& w, std::string_view, const Dyn& v) {
  w.*Field = save_reading::toText(v).value_or(std::string());
}
template <void (World::*Parse)(std::string_view, const Dyn&)>
void readWith(World& w, std::string_view key, const Dyn& v) {
  (w.*Parse)(key, v);
}

// Base key -> reader. Built once; it holds no state.
const std::unordered_map<std::string_view, Reader>& readerTable() {
  static const std::unordered_map<std::string_view, Reader> table{
      {"selectedInventoryItem",
       [](World& w, std::string_view, const Dyn& v) { w.set_selectedInventoryItem(save_reading::toInt(v)); }},
      {"sleepingAnimation", &readInt<&World::sleepingAnimation>},
      {"fallingBlockNum", &readInt<&World::fallingBlockNum>},
      // Read back like its twin, so that new flame balls never take the id of a saved one.
      {"flameballNum", &readInt<&World::flameballNum>},
      {"defeatedEnder", &readTruth<&World::defeatedEnder>},
      {"worldHeight", &readInt<&World::worldHeight>},
      {"worldWidth", &readInt<&World::worldWidth>},
      {"experience", &readInt<&World::experience>},
      {"difficulty", &readText<&World::difficulty>},
      {"lastTarget", &readText<&World::lastTarget>},
      {"hardcore", &readTruth<&World::hardcore>},
      {"gamemode", &readInt<&World::gamemode>},
      {"seedNum", &readText<&World::seedNum>},
      {"raining", &readInt<&World::raining>},
      {"rainDay", &readInt<&World::rainDay>},
      {"respawn", &readTruth<&World::respawn>},
      {"health", &readInt<&World::health>},
      {"worldX", &readNumber<&World::worldX>},
      {"worldY", &readNumber<&World::worldY>},
      {"xSpeed", &readNumber<&World::xSpeed>},
      {"ySpeed", &readNumber<&World::ySpeed>},
      {"riding", &readText<&World::riding>},
      // true or false once chosen; anything else (the -1 of a world not asked yet) is undecided.
      {"cheats",
       [](World& w, std::string_view, const Dyn& v) {
         w.cheats = v.isBool() ? std::optional<bool>(v.asBool()) : std::nullopt;
       }},
      {"seed", &readNumber<&World::seed>},
      {"food", &readInt<&World::food>},
      {"tick", &readInt<&World::tick>},
      {"air", &readInt<&World::air>},
      {"tim", &readInt<&World::tim>},
      {"day", &readInt<&World::day>},
      {"fly", &readTruth<&World::fly>},
      {"zombiepigmanNum", &readInt<&World::zombiepigmanNum>},
      {"enderdragonNum", &readInt<&World::enderdragonNum>},
      {"spawnskinNum", &readInt<&World::spawnskinNum>},
      {"nethereyeNum", &readInt<&World::nethereyeNum>},
      {"snowgolemNum", &readInt<&World::snowgolemNum>},
      {"magmacubeNum", &readInt<&World::magmacubeNum>},
      {"skeletonNum", &readInt<&World::skeletonNum>},
      {"endermanNum", &readInt<&World::endermanNum>},
      {"creeperNum", &readInt<&World::creeperNum>},
      {"chickenNum", &readInt<&World::chickenNum>},
      {"zombieNum", &readInt<&World::zombieNum>},
      {"rabbitNum", &readInt<&World::rabbitNum>},
      {"spiderNum", &readInt<&World::spiderNum>},
      {"sheepNum", &readInt<&World::sheepNum>},
      {"ghastNum", &readInt<&World::ghastNum>},
      {"blazeNum", &readInt<&World::blazeNum>},
      {"slimeNum", &readInt<&World::slimeNum>},
      {"squidNum", &readInt<&World::squidNum>},
      {"wolfNum", &readInt<&World::wolfNum>},
      {"mobNum", &readInt<&World::mobNum>},
      {"cowNum", &readInt<&World::cowNum>},
      {"pigNum", &readInt<&World::pigNum>},
      {"batNum", &readInt<&World::batNum>},
      {"inventoryList", &readWith<&World::parseInventoryList>},
      {"enderCrystals", &readWith<&World::parseEnderCrystals>},
      {"fallingBlocks", &readWith<&World::parseFallingBlocks>},
      {"splashPotions", &readWith<&World::parseSplashPotions>},
      {"portalCoords", &readWith<&World::parsePortalCoords>},
      {"snowRegions", &readWith<&World::parseSnowRegions>},
      {"loadedSkins", &readWith<&World::parseLoadedSkins>},
      {"enderChests", &readWith<&World::parseEnderChests>},
      {"flameballs", &readWith<&World::parseFlameballs>},
      {"playingTNT", &readWith<&World::parsePlayingTNT>},
      {"spawnPoint", &readWith<&World::parseSpawnPoint>},
      {"firstTimes", &readWith<&World::parseFirstTimes>},
      {"hasSignal", &readWith<&World::parseHasSignal>},
      {"endPortal", &readWith<&World::parseEndPortal>},
      {"biomeList", &readWith<&World::parseBiomeList>},
      {"gameRules", &readWith<&World::parseGameRules>},
      {"shurikens", &readWith<&World::parseShurikens>},
      {"fireballs", &readWith<&World::parseFireballs>},
      {"snowballs", &readWith<&World::parseSnowballs>},
      {"balloons", &readWith<&World::parseBalloons>},
      {"toSmelt", &readWith<&World::parseToSmelt>},
      {"achieve", &readWith<&World::parseAchieve>},
      {"effects", &readWith<&World::parseEffects>},
      {"states", &readWith<&World::parseStates>},
      {"toBrew", &readWith<&World::parseToBrew>},
      {"armors", &readWith<&World::parseArmors>},
      {"chests", &readWith<&World::parseChests>},
      {"spears", &readWith<&World::parseSpears>},
      {"arrows", &readWith<&World::parseArrows>},
      {"toGrow", &readWith<&World::parseToGrow>},
      {"xpOrbs", &readWith<&World::parseXpOrbs>},
      {"onFire", &readWith<&World::parseOnFire>},
      {"scene", &readWith<&World::parseScene>},
      {"wheat", &readWith<&World::parseWheat>},
      {"water", &readWith<&World::parseWater>},
      {"carts", &readWith<&World::parseCarts>},
      {"drops", &readWith<&World::parseDrops>},
      {"signs", &readWith<&World::parseSigns>},
      {"rafts", &readWith<&World::parseRafts>},
      {"mobs", &readWith<&World::parseMobs>},
      {"fileInfo", &readWith<&World::parseFileInfo>},
  };
  return table;
}

}  // namespace world_scenes_detail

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
  else if (dE(worldDataMap, "sceneNum")) sceneNum = save_reading::toInt(worldDataMap.get("sceneNum"));
  else sceneNum = 1;

  std::optional<std::string> version = save_reading::toText(worldDataMap.get("worldVer"));
  worldVer = version.value_or(std::string());
  if (version != CURRENT_VERSION) {
    // Older (or newer) saves are brought to the current format and stored so at once, before any
    // key is read; an error here leaves loadScene with nothing written.
    updateWorldVersion(worldDataMap);
    worldData = quorant::Helpers::objectifyObjectsInMap(worldDataMap);
    saveStorageToDisc();
  }

  const auto& table = world_scenes_detail::readerTable();
  const std::string current = std::to_string(sceneNum);
  for (const std::string& key : worldDataMap.keys()) {
    try {
      std::string_view base = key;
      char last = key.empty() ? '\0' : key.back();
      if (last == '1' || last == '2' || last == '3') {
        if (std::string_view(&key.back(), 1) != current) continue;
        base.remove_suffix(1);
      }
      auto reader = table.find(base);
      if (reader == table.end()) continue;
      reader->second(*this, key, worldDataMap.get(key));
    } catch (const std::exception& e) {
      quorant::trace(quorant::cat("Error parsing ", key, "; ", e.what()));
    }
  }
}

}  // namespace varnel
