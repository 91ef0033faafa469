// The readers of the saved maps and lists: each rebuilds one field of the world from the value
// under its key (the key walk in World_scenes.cpp calls them).
//
// A reader whose value has the wrong shape (no map, no list) raises, after it has replaced its
// field with an empty container: the walk traces the key and the field stays empty. Entries of
// the wrong kind never raise: they become null (or are left out where the field cannot hold one).
// Each field gets the kinds the save writes (integers, doubles, texts), so a load followed by a
// save gives back the same text.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "globalsave/SaveReading.hpp"
#include "items/ItemView.hpp"
#include "quorant/FormatError.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_parsers_detail {

using save_reading::toInt;
using save_reading::toNumber;
using save_reading::toText;
using save_reading::toTruth;

[[noreturn]] void wrongShape(const char* wanted, const Dyn& value) {
  throw quorant::FormatError(quorant::cat("the value is not ", wanted, " but ", quorant::kindName(value.kind())));
}

const Dyn& requireMap(const Dyn& value) {
  if (!value.isKeyed()) wrongShape("a map", value);
  return value;
}

const Dyn& requireList(const Dyn& value) {
  if (!value.isArray()) wrongShape("a list", value);
  return value;
}

Dyn asMap(const Dyn& v) { return v.isKeyed() ? v : Dyn(); }
Dyn asList(const Dyn& v) { return v.isArray() ? v : Dyn(); }
Dyn unchanged(const Dyn& v) { return v; }
Dyn intOf(const Dyn& v) { return Dyn(toInt(v)); }
Dyn truthOf(const Dyn& v) { return Dyn(toTruth(v)); }
Dyn textOf(const Dyn& v) {
  std::optional<std::string> text = toText(v);
  return text ? Dyn(*text) : Dyn();
}
Dyn listOfInts(const Dyn& v) {
  if (!v.isArray()) return Dyn();
  Dyn out = Dyn::array();
  out.items().reserve(v.size());
  for (const Dyn& e : v.items()) out.items().emplace_back(toInt(e));
  return out;
}
// As a list of numbers: none when the value is no list.
std::optional<std::vector<double>> listOfNumbers(const Dyn& v) {
  if (!v.isArray()) return std::nullopt;
  std::vector<double> out;
  out.reserve(v.size());
  for (const Dyn& e : v.items()) out.push_back(toNumber(e));
  return out;
}

// The common walk over a stored map into an entity or record map: a new map, every entry put
// through the rule under its own key.
template <class Rule>
Dyn walkMap(const Dyn& value, Dyn& field, Rule rule) {
  field = Dyn::map();
  const Dyn& stored = requireMap(value);
  stored.fields().forEach([&](const std::string& k, const Dyn& v) { field.set(k, rule(v)); });
  return field;
}

// The same into a per-position map: entries whose key names no cell cannot be held there; they
// go to `others` when given (keyed as they are), else they are left out (traced once per key).
template <class Rule>
void walkPositions(std::string_view key, const Dyn& value, CellMap& field, Rule rule, CellMap* layer2 = nullptr,
                   CellMap* layer3 = nullptr, const Dyn* others = nullptr) {
  field.clear();
  if (layer2) layer2->clear();
  if (layer3) layer3->clear();
  const Dyn& stored = requireMap(value);
  size_t left = 0;
  stored.fields().forEach([&](const std::string& k, const Dyn& v) {
    std::optional<PositionKey> at = CellMap::parsePositionKey(k);
    CellMap* target = !at ? nullptr : at->layer == 1 ? &field : at->layer == 2 ? layer2 : layer3;
    if (!target && others && !at) {
      others->set(k, rule(v));
      return;
    }
    if (!target) {
      ++left;
      return;
    }
    target->set(at->x, at->y, rule(v));
  });
  if (left)
    quorant::trace(quorant::cat("Warning: ", left, " entries of \"", key,
                                "\" name no cell of the grid and are left out"));
}

quorant::Point pointOf(const std::vector<double>& l) {
  // A point that is not a number would put the player nowhere: 0 instead.
  auto at = [&l](size_t i) { return i < l.size() && !std::isnan(l[i]) ? l[i] : 0.0; };
  return quorant::Point(at(0), at(1));
}

}  // namespace world_parsers_detail

void World::parseAchieve(std::string_view, const Dyn& value) {
  // No list leaves the empty list of the reset (the achievement code needs one).
  Dyn list = world_parsers_detail::listOfInts(value);
  achieve = list.isNull() ? Dyn::array() : list;
}

void World::parseArmors(std::string_view, const Dyn& value) {
  armors = Dyn::array();
  const Dyn& stored = world_parsers_detail::requireList(value);
  for (int32_t i = 0; i < 4; ++i) {
    Dyn piece = stored.get(i);
    Dyn type = piece.get(0);
    bool worn = piece.isArray() && !type.isNull() && save_reading::toText(type).value_or("") != "";
    armors.push(worn ? piece : ArmorView::emptyPiece());
  }
}

void World::parseArrows(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, arrows, world_parsers_detail::unchanged); }
void World::parseBalloons(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, balloons, world_parsers_detail::unchanged); }

void World::parseBiomeList(std::string_view, const Dyn& value) {
  biomeList.clear();
  const Dyn& stored = world_parsers_detail::requireList(value);
  biomeList.reserve(stored.size());
  for (const Dyn& e : stored.items()) biomeList.push_back(save_reading::toText(e).value_or(std::string()));
}

void World::parseCarts(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, carts, world_parsers_detail::asMap); }
// Keys that name no cell are chest carts' ids.
void World::parseChests(std::string_view key, const Dyn& value) {
  cartChests = Dyn::map();
  world_parsers_detail::walkPositions(key, value, chests, world_parsers_detail::asList, nullptr, nullptr, &cartChests);
}
namespace world_parsers_detail {

// The keyed form the drops of worlds saved since the first dug blocks had: {item, x, y}.
constexpr std::string_view KEYED_DROP_ITEM = "item";
constexpr std::string_view KEYED_DROP_X = "x";
constexpr std::string_view KEYED_DROP_Y = "y";

}  // namespace world_parsers_detail

void World::parseDrops(std::string_view, const Dyn& value) {
  using namespace world_parsers_detail;
  drops = Dyn::map();
  requireMap(value).fields().forEach([this](const std::string& k, const Dyn& v) {
    if (v.isArray()) {
      drops.set(k, v);
      return;
    }
    if (v.isKeyed() && v.get(KEYED_DROP_ITEM).isArray()) {
      const ItemView stack(v.get(KEYED_DROP_ITEM));
      drops.set(k, DropRecord::make(toNumber(v.get(KEYED_DROP_X)), toNumber(v.get(KEYED_DROP_Y)), stack.typeValue(),
                                    stack.damageValue(), stack.countValue(), stack.extras()));
      return;
    }
    quorant::trace(quorant::cat("Warning: the drop \"", k, "\" is not a drop record; left out"));
  });
}

void World::parseEffects(std::string_view, const Dyn& value) {
  effects = Dyn::map();
  if (value.isKeyed()) world_parsers_detail::walkMap(value, effects, world_parsers_detail::asMap);
}

void World::parseEndPortal(std::string_view, const Dyn& value) {
  std::optional<std::vector<double>> l = world_parsers_detail::listOfNumbers(value);
  endPortal = l ? world_parsers_detail::pointOf(*l) : quorant::Point();
}

void World::parseEnderChests(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, enderChests, world_parsers_detail::asList); }
void World::parseEnderCrystals(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, enderCrystals, world_parsers_detail::listOfInts); }
void World::parseFallingBlocks(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, fallingBlocks, world_parsers_detail::asList); }

void World::parseFileInfo(std::string_view, const Dyn& value) {
  if (!value.isKeyed()) {
    lastSaveDate = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    fileName = "New World";
    return;
  }
  lastSaveDate = save_reading::toNumber(value.get("date"));
  std::string name = save_reading::printed(value.get("name"));
  std::string kept;
  kept.reserve(name.size());
  for (char c : name)
    if (std::string_view("\\/:\"*?<>|").find(c) == std::string_view::npos) kept.push_back(c);
  fileName = kept;
}

void World::parseFireballs(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, fireballs, world_parsers_detail::unchanged); }
void World::parseFirstTimes(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, firstTimes, world_parsers_detail::truthOf); }
void World::parseFlameballs(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, flameballs, world_parsers_detail::unchanged); }
void World::parseGameRules(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, gameRules, world_parsers_detail::unchanged); }
void World::parseHasSignal(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, hasSignal, world_parsers_detail::asList); }

void World::parseInventoryList(std::string_view, const Dyn& value) {
  // The list object stays (the inventory screen holds it); its slots are replaced.
  std::vector<Dyn>& slots = inventoryList.items();
  slots.clear();
  const Dyn& stored = world_parsers_detail::requireList(value);
  for (int32_t i = 0; i < 45; ++i) slots.push_back(stored.get(i));
}

void World::parseLoadedSkins(std::string_view, const Dyn&) { loadedSkins = Dyn::map(); }
void World::parseMobs(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, mobs, world_parsers_detail::asMap); }
// Keys that name no cell are burning entities' ids.
void World::parseOnFire(std::string_view key, const Dyn& value) {
  burningEntities = Dyn::map();
  world_parsers_detail::walkPositions(key, value, onFire, world_parsers_detail::unchanged, nullptr, nullptr,
                                      &burningEntities);
}
// Keys that name no cell are lit TNT's fuse counters ("fallingBlock" + the record's number).
void World::parsePlayingTNT(std::string_view key, const Dyn& value) {
  litTNTFuses = Dyn::map();
  world_parsers_detail::walkPositions(key, value, playingTNT, world_parsers_detail::intOf, nullptr, nullptr,
                                      &litTNTFuses);
}

void World::parsePortalCoords(std::string_view, const Dyn& value) {
  std::optional<std::vector<double>> l = world_parsers_detail::listOfNumbers(value);
  portalCoords.reset();
  if (!l) return;
  double x = l->size() > 0 ? (*l)[0] : 0.0;
  double y = l->size() > 1 ? (*l)[1] : 0.0;
  if (!std::isnan(x) && !std::isnan(y)) portalCoords = quorant::Point(x, y);
}

void World::parseRafts(std::string_view, const Dyn& value) {
  rafts = Dyn::map();
  const Dyn& stored = world_parsers_detail::requireMap(value);
  stored.fields().forEach([&](const std::string& k, const Dyn& v) {
    rafts.set(k.compare(0, 4, "raft") == 0 ? k : "raft" + k, world_parsers_detail::asList(v));
  });
}

void World::parseScene(std::string_view key, const Dyn& value) {
  scene.clear();
  if (!value.isArray()) return;
  const std::vector<Dyn>& columns = value.items();
  size_t width = std::min<size_t>(columns.size(), static_cast<size_t>(CellCoords::MAX_COLUMNS));
  size_t notTexts = 0;
  size_t outside = columns.size() - width;
  // The save's column cache takes the save object's own arrays (the same cells): the first save
  // then puts back what is already there instead of replacing every column, which would free the
  // whole stored grid on the main thread. The cache never edits them, as every save shares them.
  Dyn original = worldData.get(key);
  const bool shareOriginal = original.isArray() && original.size() == columns.size();
  for (size_t x = 0; x < width; ++x) {
    // Every column is written, so each has a new stamp: the save's copy of the grid before the
    // load is never taken for this one.
    int32_t column = static_cast<int32_t>(x);
    std::vector<BlockIds::Index>& cells = scene.columnForWriting(column);
    const Dyn& stored = columns[x];
    if (stored.isArray()) {
      size_t height = std::min<size_t>(stored.size(), static_cast<size_t>(CellCoords::MAX_ROWS));
      outside += stored.size() - height;
      cells.assign(height, BlockIds::AIR);
      const std::vector<Dyn>& ids = stored.items();
      for (size_t y = 0; y < height; ++y) {
        const Dyn& id = ids[y];
        if (id.isString()) {
          std::optional<BlockIds::Index> index = BlockIds::intern(id.asString());
          if (index) cells[y] = *index;
          else ++notTexts;
        } else if (!id.isNull()) {
          ++notTexts;
        }
      }
    }
    keepLoadedColumn(column, shareOriginal ? original.items()[x] : stored);
  }
  if (notTexts)
    quorant::trace(quorant::cat("Warning: ", notTexts, " cells of \"", key, "\" hold no block id and are air"));
  if (outside)
    quorant::trace(quorant::cat("Warning: ", outside, " cells of \"", key, "\" lie outside the grid and are left out"));
}

void World::parseShurikens(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, shurikens, world_parsers_detail::unchanged); }
void World::parseSigns(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, signs, world_parsers_detail::textOf); }

void World::parseSnowRegions(std::string_view key, const Dyn& value) {
  snowRegions = Dyn::intMap();
  if (!value.isKeyed()) return;
  size_t left = 0;
  value.fields().forEach([&](const std::string& k, const Dyn& v) {
    // Keyed by the column in decimal, as the save writes it.
    std::optional<int64_t> column = save_reading::leadingInteger(k);
    if (!column || std::to_string(*column) != k || *column != save_reading::saturate32(*column)) {
      ++left;
      return;
    }
    snowRegions.set(static_cast<int32_t>(*column), Dyn(save_reading::toTruth(v)));
  });
  if (left)
    quorant::trace(quorant::cat("Warning: ", left, " entries of \"", key, "\" name no column and are left out"));
}

void World::parseSnowballs(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, snowballs, world_parsers_detail::unchanged); }

void World::parseSpawnPoint(std::string_view, const Dyn& value) {
  std::optional<std::vector<double>> l = world_parsers_detail::listOfNumbers(value);
  spawnPoint = l ? world_parsers_detail::pointOf(*l) : quorant::Point();
}

void World::parseSpears(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, spears, world_parsers_detail::unchanged); }
void World::parseSplashPotions(std::string_view, const Dyn& value) { world_parsers_detail::walkMap(value, splashPotions, world_parsers_detail::unchanged); }
void World::parseStates(std::string_view key, const Dyn& value) {
  world_parsers_detail::walkPositions(key, value, states, world_parsers_detail::unchanged, &states2, &states3);
}
void World::parseToBrew(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, toBrew, world_parsers_detail::unchanged); }
void World::parseToGrow(std::string_view key, const Dyn& value) {
  world_parsers_detail::walkPositions(key, value, toGrow, [](const Dyn&) { return Dyn(true); });
}
void World::parseToSmelt(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, toSmelt, world_parsers_detail::unchanged); }
void World::parseWater(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, water, world_parsers_detail::listOfInts); }
void World::parseWheat(std::string_view key, const Dyn& value) { world_parsers_detail::walkPositions(key, value, wheat, world_parsers_detail::intOf); }

void World::parseXpOrbs(std::string_view, const Dyn& value) {
  xpOrbs = Dyn::map();
  if (!value.isKeyed()) return;
  // An orb record starts with its id, "xpOrb" + a number; the first entry in another form ends
  // the walk (entries of an older form follow it).
  for (const std::string& k : value.keys()) {
    Dyn orb = value.get(k);
    if (orb.isNull()) throw quorant::FormatError(quorant::cat("the orb \"", k, "\" is null"));
    std::string id = save_reading::printed(orb.get(0));
    if (id.compare(0, 5, "xpOrb") != 0) return;
    xpOrbs.set(k, orb);
  }
}

}  // namespace varnel
