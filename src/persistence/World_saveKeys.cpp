// THE SAVE FORMAT. The storage entry of a world holds one key, "data", whose value is the save
// object: a record that keeps everything saved of the world, for every scene ever saved. The table
// below gives its keys in the order the save writes them. A scene key gets the scene number
// appended ("water1", "scene2", "mobs3"); no other key ends in 1, 2 or 3, which is how the reader
// tells them apart. Whole-number fields are stored as integers, the others (seed, positions,
// speeds, points) as floating-point numbers; see World_save.cpp for how values are copied.
//
// Position maps hold "blockX<x>Y<y>" -> the cell's value.
#include <optional>
#include <unordered_map>

#include "persistence/SaveKeys.hpp"

namespace varnel {

using quorant::Dyn;

const std::vector<World::SaveKey>& World::SaveKey::table() {
  using W = World;
  static const std::vector<SaveKey> rows{
      // [SECTION] the cells' maps of the scene
      positions<&W::water, &W::parseWater>("water"),
      positions<&W::wheat, &W::parseWheat>("wheat"),
      positions<&W::firstTimes, &W::parseFirstTimes>("firstTimes"),
      // Also lit TNT's fuse counters, under "fallingBlock" + the record's number.
      {"playingTNT", true, &writePlayingTNT, &readWith<&W::parsePlayingTNT>},
      positions<&W::toSmelt, &W::parseToSmelt>("toSmelt"),
      positions<&W::toBrew, &W::parseToBrew>("toBrew"),
      // Also the second and third states, under "blockX<x>Y<y>_2" and "_3".
      {"states", true, &writeStates, &readWith<&W::parseStates>},
      positions<&W::toGrow, &W::parseToGrow>("toGrow"),
      // Also the burning entities, under their ids.
      {"onFire", true, &writeOnFire, &readWith<&W::parseOnFire>},
      positions<&W::hasSignal, &W::parseHasSignal>("hasSignal"),
      positions<&W::signs, &W::parseSigns>("signs"),

      // [SECTION] the world's, then the scene's containers
      copied<&W::enderCrystals, &W::parseEnderCrystals>("enderCrystals"),
      // Keyed by the column in decimal.
      copied<&W::snowRegions, &W::parseSnowRegions>("snowRegions"),
      // An array of texts, one a column.
      {"biomeList", false, &writeBiomeList, &readWith<&W::parseBiomeList>},
      // A position map; also the chest carts' contents, under the carts' ids.
      {"chests", true, &writeChests, &readWith<&W::parseChests>},
      copied<&W::enderChests, &W::parseEnderChests>("enderChests"),
      // 45 items.
      copied<&W::inventoryList, &W::parseInventoryList>("inventoryList"),
      // Drop records by id.
      copied<&W::drops, &W::parseDrops>("drops", true),
      // Four pieces.
      copied<&W::armors, &W::parseArmors>("armors"),

      // [SECTION] the scene's grid and entities
      // An array of columns by x, each an array of ids by y (row 0 at the bottom) of its own
      // length; null for air and for an empty column.
      {"scene", true, &writeGrid, &readWith<&W::parseScene>},
      // Mob records by id.
      copied<&W::mobs, &W::parseMobs>("mobs", true),
      integer<&W::zombiepigmanNum>("zombiepigmanNum", true),
      integer<&W::enderdragonNum>("enderdragonNum", true),
      integer<&W::spawnskinNum>("spawnskinNum", true),
      integer<&W::nethereyeNum>("nethereyeNum", true),
      integer<&W::snowgolemNum>("snowgolemNum", true),
      integer<&W::magmacubeNum>("magmacubeNum", true),
      integer<&W::skeletonNum>("skeletonNum", true),
      integer<&W::endermanNum>("endermanNum", true),
      integer<&W::creeperNum>("creeperNum", true),
      integer<&W::chickenNum>("chickenNum", true),
      integer<&W::zombieNum>("zombieNum", true),
      integer<&W::rabbitNum>("rabbitNum", true),
      integer<&W::spiderNum>("spiderNum", true),
      integer<&W::sheepNum>("sheepNum", true),
      integer<&W::ghastNum>("ghastNum", true),
      integer<&W::blazeNum>("blazeNum", true),
      integer<&W::slimeNum>("slimeNum", true),
      integer<&W::squidNum>("squidNum", true),
      integer<&W::wolfNum>("wolfNum", true),
      integer<&W::mobNum>("mobNum", true),
      integer<&W::cowNum>("cowNum", true),
      integer<&W::pigNum>("pigNum", true),
      integer<&W::batNum>("batNum", true),
      copied<&W::arrows, &W::parseArrows>("arrows", true),
      copied<&W::spears, &W::parseSpears>("spears", true),
      copied<&W::shurikens, &W::parseShurikens>("shurikens", true),
      copied<&W::carts, &W::parseCarts>("carts", true),
      copied<&W::rafts, &W::parseRafts>("rafts", true),
      copied<&W::fireballs, &W::parseFireballs>("fireballs", true),
      copied<&W::flameballs, &W::parseFlameballs>("flameballs", true),
      copied<&W::xpOrbs, &W::parseXpOrbs>("xpOrbs", true),
      copied<&W::fallingBlocks, &W::parseFallingBlocks>("fallingBlocks", true),
      copied<&W::balloons, &W::parseBalloons>("balloons", true),
      copied<&W::snowballs, &W::parseSnowballs>("snowballs", true),
      copied<&W::splashPotions, &W::parseSplashPotions>("splashPotions", true),

      // [SECTION] the world's own fields and the player's
      // Read back like its twin, so that new flame balls never take the id of a saved one.
      integer<&W::flameballNum>("flameballNum"),
      integer<&W::fallingBlockNum>("fallingBlockNum"),
      truth<&W::fly>("fly"),
      integer<&W::gamemode>("gamemode"),
      // true or false once chosen; -1 while not decided, and anything else reads as undecided.
      {"cheats", false,
       [](World& w, const Dyn& data, const std::string& key) { data.set(key, w.cheats ? Dyn(*w.cheats) : Dyn(-1)); },
       [](World& w, std::string_view, const Dyn& v) {
         w.cheats = v.isBool() ? std::optional<bool>(v.asBool()) : std::nullopt;
       }},
      text<&W::difficulty>("difficulty"),
      truth<&W::hardcore>("hardcore"),
      // The current scene's count once more, beside the scene key; both read into the one field.
      integer<&W::spiderNum>("spiderNum"),
      integer<&W::food>("food"),
      copied<&W::achieve, &W::parseAchieve>("achieve"),
      // A text.
      text<&W::seedNum>("seedNum"),
      number<&W::seed>("seed"),
      integer<&W::rainDay>("rainDay"),
      {SCENE_NUM, false, &writeValue<&W::sceneNum>, nullptr},
      text<&W::lastTarget>("lastTarget"),
      integer<&W::raining>("raining"),
      truth<&W::defeatedEnder>("defeatedEnder"),
      integer<&W::day>("day"),
      integer<&W::air>("air"),
      integer<&W::tim>("tim"),
      integer<&W::experience>("experience"),
      copied<&W::effects, &W::parseEffects>("effects"),
      {"selectedInventoryItem", false, &writeValue<&W::selectedInventoryItem>,
       [](World& w, std::string_view, const Dyn& v) { w.set_selectedInventoryItem(save_reading::toInt(v)); }},
      integer<&W::tick>("tick"),
      integer<&W::sleepingAnimation>("sleepingAnimation"),
      copied<&W::gameRules, &W::parseGameRules>("gameRules"),
      integer<&W::health>("health"),
      number<&W::xSpeed>("xSpeed"),
      number<&W::ySpeed>("ySpeed"),
      text<&W::riding>("riding"),
      // [x, y].
      {"spawnPoint", true, &writeSpawnPoint, &readWith<&W::parseSpawnPoint>},
      // [x, y], written only while the world has them (an older value stays otherwise).
      {"portalCoords", false, &writePortalCoords, &readWith<&W::parsePortalCoords>},
      {"endPortal", false, &writeEndPortal, &readWith<&W::parseEndPortal>},
      number<&W::worldX>("worldX"),
      number<&W::worldY>("worldY"),
      // The format's version ("1.31.1").
      {VERSION, false, &writeValue<&W::worldVer>, nullptr},

      // [SECTION] keys read but not written
      {"worldHeight", false, nullptr, &readInt<&W::worldHeight>},
      {"worldWidth", false, nullptr, &readInt<&W::worldWidth>},
      {"respawn", false, nullptr, &readTruth<&W::respawn>},
      {"loadedSkins", false, nullptr, &readWith<&W::parseLoadedSkins>},
      {"fileInfo", false, nullptr, &readWith<&W::parseFileInfo>},
  };
  return rows;
}

World::SaveKey::Reader World::SaveKey::readerOf(std::string_view base) {
  // Two rows of one name (spiderNum) share their reader: the first row's is the one.
  static const std::unordered_map<std::string_view, Reader> readers = [] {
    std::unordered_map<std::string_view, Reader> out;
    for (const SaveKey& row : table())
      if (row.read) out.emplace(row.name, row.read);
    return out;
  }();
  auto found = readers.find(base);
  return found == readers.end() ? nullptr : found->second;
}

}  // namespace varnel
