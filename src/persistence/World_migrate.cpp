// Renaming old item and block ids in a save map (the upgrade chain runs it with the renames of
// its steps), and the two small helpers of the chain: the item value and the empty-map stand-in.
//
// Shapes that no save of the game holds (a slot that is no list, a null chest, a dispenser
// without its contents or with fewer than 9 slots) are passed over: the rest is renamed and the
// world still opens.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "globalsave/SaveReading.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_migrate_detail {

// The id's text, as the renames compare it.
std::string idText(const Dyn& id) { return save_reading::printed(id); }

bool readsAsNumber(const std::string& text) { return save_reading::leadingNumber(text).has_value(); }

bool matches(const std::string& id, const World::RenameRule& rule) {
  // The first n characters equal the old id, n the old id's length when the rest becomes the type,
  // the new id's length otherwise (so a longer new id matches the old id alone).
  size_t n = rule.typeFromRest ? rule.from.size() : rule.to.size();
  return id.compare(0, n, rule.from) == 0 && std::min(n, id.size()) == rule.from.size();
}

std::optional<std::string> typeOf(const std::string& id, const World::RenameRule& rule) {
  if (rule.typeFromRest) return id.substr(std::min(rule.from.size(), id.size()));
  return rule.fixedType;
}

// An item value [type, count, damage, extras], or a drop record (id at 2, extras at 6).
void renameItem(const Dyn& item, const std::vector<World::RenameRule>& renames, bool drop) {
  int32_t idAt = drop ? 2 : 0;
  int32_t extrasAt = drop ? 6 : 3;
  if (!item.isArray() || item.get(idAt).isNull()) return;
  std::string id = idText(item.get(idAt));
  for (const World::RenameRule& rule : renames) {
    if (rule.scope == World::RenameRule::BLOCK) continue;
    if (drop && readsAsNumber(id)) continue;
    if (!matches(id, rule) || id == rule.to) continue;
    if (std::optional<std::string> type = typeOf(id, rule)) {
      Dyn extras = item.get(extrasAt);
      if (extras.isNull()) {
        extras = Dyn::map();
        item.set(extrasAt, extras);
      }
      // Extras of another kind than a map cannot take a type; the rename still applies.
      if (extras.isKeyed()) extras.set("type", Dyn(*type));
    }
    item.set(idAt, Dyn(rule.to));
    return;
  }
}

void renameSlots(const Dyn& list, const std::vector<World::RenameRule>& renames, int32_t slots) {
  if (!list.isArray()) return;
  int32_t n = std::min<int32_t>(slots, static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < n; ++i) renameItem(list.get(i), renames, false);
}

void renameEveryRecord(const Dyn& map, const std::vector<World::RenameRule>& renames, int32_t slots) {
  if (!map.isKeyed()) return;
  map.fields().forEach([&](const std::string&, const Dyn& record) { renameSlots(record, renames, slots); });
}

}  // namespace world_migrate_detail

Dyn World::itemArr(Dyn type, int32_t count, int32_t damage, Dyn extras) {
  return Dyn::array({std::move(type), Dyn(count), Dyn(damage), extras.isNull() ? Dyn::map() : std::move(extras)});
}

Dyn World::mDM(const Dyn& map) { return map.isNull() ? Dyn::map() : map; }

void World::migrateItems(const Dyn& saveMap, const std::vector<RenameRule>& renames) {
  using namespace world_migrate_detail;
  constexpr int32_t CHEST_SLOTS = 27;
  constexpr int32_t DISPENSER_SLOTS = 9;
  Dyn inventory = dG(saveMap, "inventoryList");
  if (inventory.isArray())
    for (const Dyn& item : inventory.items()) renameItem(item, renames, false);

  for (int32_t s = 1; s <= numberOfScenes; ++s) {
    Dyn dropMap = dG(saveMap, quorant::cat("drops", s));
    if (dropMap.isKeyed())
      dropMap.fields().forEach([&](const std::string&, const Dyn& d) { renameItem(d, renames, true); });

    std::string statesKey = quorant::cat("states", s);
    if (dG(saveMap, statesKey).isString()) dS(saveMap, statesKey, Dyn::map());

    Dyn grid = dG(saveMap, quorant::cat("scene", s));
    if (grid.isArray()) {
      for (int32_t x = 0; x < static_cast<int32_t>(grid.size()); ++x) {
        Dyn column = grid.get(x);
        if (!column.isArray()) continue;
        for (int32_t y = 0; y < static_cast<int32_t>(column.size()); ++y) {
          Dyn cell = column.get(y);
          if (cell.isNull()) continue;
          std::string id = idText(cell);
          std::string position = CellMap::positionKey(x, y);
          if (id == "dispense" || id == "dropper") {
            renameSlots(dG(dG(saveMap, statesKey), position + "_2"), renames, DISPENSER_SLOTS);
            continue;
          }
          for (const RenameRule& rule : renames) {
            if (rule.scope == RenameRule::ITEM || readsAsNumber(id)) continue;
            if (!matches(id, rule)) continue;
            if (id == rule.to && rule.from != rule.to) continue;
            if (std::optional<std::string> type = typeOf(id, rule)) {
              Dyn states = dG(saveMap, statesKey);
              if (!states.isKeyed()) {
                states = Dyn::map();
                dS(saveMap, statesKey, states);
              }
              states.set(position, Dyn(*type));
            }
            column.set(y, Dyn(rule.to));
            break;
          }
        }
      }
    }
    renameEveryRecord(dG(saveMap, quorant::cat("chests", s)), renames, CHEST_SLOTS);
  }
  renameEveryRecord(dG(saveMap, "enderChests"), renames, CHEST_SLOTS);
}

}  // namespace varnel
