// Saving a world: the save object and its writes to the world's storage entry.
//
// THE SAVE FORMAT is the table of World_saveKeys.cpp: fillSaveObject() walks it and writes each
// key in its order. No key is ever removed: the keys of the scenes not open stay as they were
// last saved. Values hold only records, arrays, texts, numbers, booleans and null; anything else
// found in a field is stored as null (with a warning naming the key).
//
// Sharing instead of copying. Every stored value is a new copy of what the world holds (the world
// step edits its maps and lists in place), and a stored value is never edited afterwards: keys are
// replaced whole. So the save object can be handed to the save thread as it is (with a new top
// record, since the main thread goes on replacing keys), and a column of the grid that has not
// been written since the last save keeps the array that save made. The same holds for the
// position maps' records and saveItem's copies: a save compares the world's values with the copy
// the last save made (storedAs; far cheaper than copying them, and the values can be edited in
// place through any holder, so no change counter could vouch for them) and stores that copy
// again while nothing in it differs, so the main thread copies only what changed.
//
// Writes go through the storage entry: its one save thread writes in the order saves were
// started, a save on the main thread waits for those before it, and the file is replaced
// atomically, so a failed or interrupted write leaves the previous save whole. A failed write is
// reported to the player (the entry's quotaExceededCallback) and play goes on.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/Console.hpp"
#include "persistence/SaveKeys.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/ThreadedSaveState.hpp"
#include "world/World.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_save_detail {

bool isPlain(const Dyn& v) { return v.isNull() || v.isBool() || v.isNumber() || v.isString(); }

const char* kindName(const Dyn& v) {
  if (v.isFunction()) return "a function";
  if (v.isInstance()) return "an object";
  if (v.isDate()) return "a date";
  if (v.isBytes()) return "bytes";
  if (v.isList()) return "a typed list";
  if (v.isObjectMap()) return "an object map";
  if (v.isEnum()) return "an enum value";
  if (v.isClass()) return "a class";
  return "a value";
}

Dyn convert(const Dyn& v, std::string_view key);

// An int map (snowRegions) as a record keyed by the number in decimal.
Dyn recordOfIntMap(const Dyn& intMap, std::string_view key) {
  Dyn rec = Dyn::record();
  intMap.intMap_().forEach([&](int32_t k, const Dyn& value) { rec.set(std::to_string(k), convert(value, key)); });
  return rec;
}

void warnOutside(const Dyn& v, std::string_view key) {
  quorant::trace(quorant::cat("Warning: the save of \"", key, "\" holds ", kindName(v),
                              ", which a save cannot keep; it is stored as null"));
}

// The conversion copies maps and arrays and passes every other value on unchanged: here a value
// outside the save format, shared with the world, becomes null instead. Only containers of the
// fresh copy are edited.
void replaceOutside(const Dyn& copy, std::string_view key) {
  auto fix = [&](Dyn& v) {
    if (isPlain(v)) return;
    if (v.isKeyed() || v.isArray()) {
      replaceOutside(v, key);
    } else if (v.isIntMap()) {
      v = recordOfIntMap(v, key);
    } else {
      warnOutside(v, key);
      v = Dyn();
    }
  };
  if (copy.isArray()) {
    for (Dyn& v : copy.items()) fix(v);
  } else if (copy.isKeyed()) {
    for (const std::string& k : copy.keys())
      if (Dyn* v = copy.fields().find(k)) fix(*v);
  }
}

// What the save stores for a value: a new copy of maps and arrays at every depth (the engine's
// conversion), plain values as they are, null for anything else.
Dyn convert(const Dyn& v, std::string_view key) {
  if (isPlain(v)) return v;
  Dyn copy;
  if (v.isKeyed()) {
    copy = quorant::Helpers::objectifyObjectsInMap(v);
  } else if (v.isArray()) {
    copy = quorant::Helpers::objectifyObjectsInArray(v);
  } else if (v.isIntMap()) {
    return recordOfIntMap(v, key);
  } else {
    warnOutside(v, key);
    return Dyn();
  }
  replaceOutside(copy, key);
  return copy;
}

// Whether `stored`, made by convert from an earlier value, is what convert would make of `v` now,
// and may be stored again: the same kinds, numbers to the bit, texts, keys in the same order. A
// value convert does not keep as it is (null in place of an object, with its warning) never
// compares equal, so it is converted again. Below the top every container of `stored` must be
// held by its parent alone: one the world shares (a scene read back from the save object) may
// have been edited in place since, and is copied again. At the top `v` must not be `stored`.
bool storedAs(const Dyn& v, const Dyn& stored, bool nested) {
  if (v.isNull() || v.isBool() || v.isInt()) return v.same(stored);
  if (v.isFloat())
    return stored.isFloat() && std::bit_cast<uint64_t>(v.asFloat()) == std::bit_cast<uint64_t>(stored.asFloat());
  if (v.isString()) return stored.isString() && (v.same(stored) || v.asString() == stored.asString());
  const bool container = v.isKeyed() || v.isArray() || v.isIntMap();
  if (!container || !(v.isArray() ? stored.isArray() : stored.isRecord())) return false;
  if (nested ? stored.heap()->refCount() != 1 : v.same(stored)) return false;
  if (v.isArray()) {
    const std::vector<Dyn>& from = v.items();
    const std::vector<Dyn>& to = stored.items();
    if (from.size() != to.size()) return false;
    for (size_t i = 0; i < from.size(); ++i)
      if (!storedAs(from[i], to[i], true)) return false;
    return true;
  }
  if (v.size() != stored.fields().size()) return false;
  // Both walked in order past the holes of removed entries; the sizes are equal.
  const auto& to = stored.fields().rawEntries();
  size_t at = 0;
  auto next = [&](std::string_view key, const Dyn& value) {
    while (!to[at].alive) ++at;
    const auto& entry = to[at++];
    return entry.key == key && storedAs(value, entry.value, true);
  };
  if (v.isIntMap()) {
    std::array<char, 12> number{};
    for (const auto& e : v.intMap_().rawEntries()) {
      if (!e.alive) continue;
      const auto written = std::to_chars(number.data(), number.data() + number.size(), e.key);
      if (!next(std::string_view(number.data(), written.ptr), e.value)) return false;
    }
    return true;
  }
  for (const auto& e : v.fields().rawEntries())
    if (e.alive && !next(e.key, e.value)) return false;
  return true;
}

bool sameTexts(const Dyn& stored, const std::vector<std::string>& list) {
  if (!stored.isArray() || stored.size() != list.size()) return false;
  const std::vector<Dyn>& items = stored.items();
  for (size_t i = 0; i < list.size(); ++i)
    if (!items[i].isString() || items[i].asString() != list[i]) return false;
  return true;
}

Dyn point(const quorant::Point& p) { return Dyn::array({Dyn(p.x), Dyn(p.y)}); }

Dyn texts(const std::vector<std::string>& list) {
  Dyn out = Dyn::array();
  out.items().reserve(list.size());
  for (const std::string& s : list) out.items().emplace_back(s);
  return out;
}

}  // namespace world_save_detail

void World::saveItem(std::string_view key, const Dyn& value) {
  if (!worldData.isKeyed()) worldData = Dyn::record();
  auto at = savedCopies_.find(key);
  if (at == savedCopies_.end()) at = savedCopies_.try_emplace(std::string(key)).first;
  Dyn& copy = at->second;
  if (!world_save_detail::storedAs(value, copy, false)) copy = world_save_detail::convert(value, key);
  worldData.set(key, copy);
}

bool World::stillStored(const SavedRecord& saved, std::initializer_list<PositionLayer> layers,
                        const Dyn* extras) const {
  using world_save_detail::storedAs;
  const size_t sources = layers.size() + (extras ? 1 : 0);
  if (!saved.record.isRecord() || saved.sizes.size() != sources) return false;
  size_t total = 0;
  size_t source = 0;
  for (const PositionLayer& layer : layers) {
    if (saved.sizes[source++] != layer.map->size()) return false;
    total += layer.map->size();
  }
  if (saved.cells.size() != total) return false;
  if (extras) {
    if (saved.sizes[source] != extras->fields().size()) return false;
    total += extras->fields().size();
  }
  // Entries set twice under one key would leave the record shorter: it is made again then.
  const auto& entries = saved.record.fields().rawEntries();
  if (entries.size() != total || saved.record.size() != total) return false;
  size_t at = 0;
  for (const PositionLayer& layer : layers) {
    bool same = layer.map->every([&](int32_t x, int32_t y, const Dyn& v) {
      const bool ok = saved.cells[at] == CellCoords::pack(x, y) && storedAs(v, entries[at].value, true);
      ++at;
      return ok;
    });
    if (!same) return false;
  }
  if (extras) {
    for (const auto& e : extras->fields().rawEntries()) {
      if (!e.alive) continue;
      if (entries[at].key != e.key || !storedAs(e.value, entries[at].value, true)) return false;
      ++at;
    }
  }
  return true;
}

void World::adoptStored(SavedRecord& saved, const std::string& key, std::initializer_list<PositionLayer> layers,
                        const Dyn* extras) const {
  // The record the save object holds for the key (the one read from the file, for a world just
  // opened) serves as the last save's when its keys are the ones this save would write, in the
  // same order; stillStored then compares the values, and the entries beyond the layers' cells.
  const Dyn* held = worldData.isKeyed() ? worldData.fields().find(key) : nullptr;
  if (!held || !held->isRecord()) return;
  const auto& entries = held->fields().rawEntries();
  size_t at = 0;
  for (const PositionLayer& layer : layers) {
    bool same = layer.map->every([&](int32_t x, int32_t y, const Dyn&) {
      const bool ok =
          at < entries.size() && entries[at].alive && entries[at].key == CellMap::positionKey(x, y, layer.layer);
      ++at;
      return ok;
    });
    if (!same) return;
    saved.sizes.push_back(layer.map->size());
    layer.map->forEach([&](int32_t x, int32_t y, const Dyn&) { saved.cells.push_back(CellCoords::pack(x, y)); });
  }
  if (extras) saved.sizes.push_back(extras->fields().size());
  saved.record = *held;
}

Dyn World::savePositions(const std::string& key, std::initializer_list<PositionLayer> layers, const Dyn* extras) {
  auto found = savedRecords_.find(key);
  if (found == savedRecords_.end()) {
    found = savedRecords_.try_emplace(key).first;
    adoptStored(found->second, key, layers, extras);
  }
  SavedRecord& saved = found->second;
  if (stillStored(saved, layers, extras)) return saved.record;
  Dyn rec = Dyn::record();
  saved.sizes.clear();
  saved.cells.clear();
  for (const PositionLayer& layer : layers) {
    saved.sizes.push_back(layer.map->size());
    layer.map->forEach([&](int32_t x, int32_t y, const Dyn& v) {
      rec.set(CellMap::positionKey(x, y, layer.layer), world_save_detail::convert(v, key));
      saved.cells.push_back(CellCoords::pack(x, y));
    });
  }
  if (extras) {
    saved.sizes.push_back(extras->fields().size());
    extras->fields().forEach(
        [&](const std::string& id, const Dyn& v) { rec.set(id, world_save_detail::convert(v, key)); });
  }
  saved.record = rec;
  return rec;
}

Dyn World::saveGrid() {
  // The text of each id number, made once: cells share it.
  auto idText = [this](BlockIds::Index id) -> const Dyn& {
    if (id >= savedIdTexts_.size()) savedIdTexts_.resize(static_cast<size_t>(id) + 1);
    Dyn& text = savedIdTexts_[id];
    if (text.isNull()) text = Dyn(BlockIds::name(id));
    return text;
  };
  size_t width = scene.width();
  savedColumns_.resize(width);
  Dyn columns = Dyn::array();
  std::vector<Dyn>& out = columns.items();
  out.reserve(width);
  for (size_t x = 0; x < width; ++x) {
    int32_t column = static_cast<int32_t>(x);
    SavedColumn& saved = savedColumns_[x];
    uint64_t stamp = scene.columnStamp(column);
    if (saved.stamp != stamp) {
      std::span<const BlockIds::Index> cells = scene.column(column);
      if (cells.empty()) {
        saved.cells = Dyn();
      } else {
        saved.cells = Dyn::array();
        std::vector<Dyn>& list = saved.cells.items();
        list.reserve(cells.size());
        for (BlockIds::Index id : cells) list.push_back(id == BlockIds::AIR ? Dyn() : idText(id));
      }
      saved.stamp = stamp;
    }
    out.push_back(saved.cells);
  }
  return columns;
}

void World::keepLoadedColumn(int32_t x, const Dyn& column) {
  // What saveGrid would write for the column as loaded: null for an empty column, else one entry
  // per cell, null for air and the id's text otherwise. A stored array of exactly that form (the
  // save of this game wrote it) is taken as the save's copy, so the first save after a load
  // copies no column that has not changed since. Like every saved value it is never edited.
  std::span<const BlockIds::Index> cells = scene.column(x);
  bool same = cells.empty() ? column.isNull() : column.isArray() && column.size() == cells.size();
  if (same && !cells.empty()) {
    const std::vector<Dyn>& ids = column.items();
    for (size_t y = 0; y < cells.size() && same; ++y) {
      const Dyn& id = ids[y];
      same = cells[y] == BlockIds::AIR ? id.isNull() : id.isString() && id.asString() == BlockIds::name(cells[y]);
    }
  }
  size_t at = static_cast<size_t>(x);
  if (savedColumns_.size() <= at) savedColumns_.resize(at + 1);
  savedColumns_[at] = same ? SavedColumn{scene.columnStamp(x), column} : SavedColumn{};
}

void World::fillSaveObject() {
  if (!worldData.isKeyed()) worldData = Dyn::record();
  const Dyn& data = worldData;
  const std::string scene = std::to_string(sceneNum);
  std::string key;
  for (const SaveKey& row : SaveKey::table()) {
    if (!row.write) continue;
    key.assign(row.name);
    if (row.inScene) key += scene;
    row.write(*this, data, key);
  }
}

// Values made here are new already (or a record an earlier save made, stored again while its
// sources are unchanged); the others go through saveItem's copy.
void World::SaveKey::writeStates(World& w, const Dyn& data, const std::string& key) {
  data.set(key, w.savePositions(key, {{&w.states, 1}, {&w.states2, 2}, {&w.states3, 3}}));
}

void World::SaveKey::writeOnFire(World& w, const Dyn& data, const std::string& key) {
  // Burning entities sit beside the burning cells under the entity's id.
  data.set(key, w.savePositions(key, {{&w.onFire, 1}}, &w.burningEntities));
}

void World::SaveKey::writePlayingTNT(World& w, const Dyn& data, const std::string& key) {
  // Lit TNT's fuse counters sit beside the cells under their record's key.
  data.set(key, w.savePositions(key, {{&w.playingTNT, 1}}, &w.litTNTFuses));
}

void World::SaveKey::writeBiomeList(World& w, const Dyn& data, const std::string& key) {
  Dyn& copy = w.savedCopies_[key];
  if (!world_save_detail::sameTexts(copy, w.biomeList)) copy = world_save_detail::texts(w.biomeList);
  data.set(key, copy);
}

void World::SaveKey::writeChests(World& w, const Dyn& data, const std::string& key) {
  // Chest carts' contents sit beside the chests' under the cart's id.
  data.set(key, w.savePositions(key, {{&w.chests, 1}}, &w.cartChests));
}

void World::SaveKey::writeGrid(World& w, const Dyn& data, const std::string& key) { data.set(key, w.saveGrid()); }

void World::SaveKey::writeSpawnPoint(World& w, const Dyn& data, const std::string& key) {
  data.set(key, world_save_detail::point(w.spawnPoint));
}

void World::SaveKey::writePortalCoords(World& w, const Dyn& data, const std::string& key) {
  if (w.portalCoords) data.set(key, world_save_detail::point(*w.portalCoords));
}

void World::SaveKey::writeEndPortal(World& w, const Dyn& data, const std::string& key) {
  data.set(key, world_save_detail::point(w.endPortal));
}

bool World::prepareStorageWrite() {
  if (!saveStorage) return false;
  // A world is saved only once it is whole (a new one: when its generation ends): from its first
  // save on, the end of the program saves it too, also when that first write failed.
  saveAtProgramEnd();
  if (!saveStorage->quotaExceededCallback) saveStorage->quotaExceededCallback = &World::saveWarningCallback;
  if (saveStorage->description.empty()) saveStorage->description = quorant::cat("the world \"", fileName, "\"");
  return true;
}

// Without an entry nothing is written, and nothing failed.
bool World::saveStorageToDisc() { return !saveStorage || writeStorage(); }

bool World::writeStorage() {
  if (!prepareStorageWrite()) return false;
  // The write finishes before this returns, so the entry may share the save object itself.
  saveStorage->data = Dyn::map({{"data", worldData}});
  if (!saveStorage->trySave()) {
    reportSaveFailure();
    return false;
  }
  noteWritten();
  return true;
}

void World::reportSaveFailure() {
  if (!saveStorage || !saveStorage->quotaExceededCallback) return;
  auto* own = saveStorage->quotaExceededCallback.target<void (*)()>();
  // The world's own report: the screen counts the failures and may have said enough already.
  if (own && *own == &World::saveWarningCallback && listener_ && !listener_->saveFailed()) return;
  saveStorage->quotaExceededCallback();
}

void World::noteWritten() {
  if (!firstWritten_) return;
  std::function<void()> then = std::move(firstWritten_);
  firstWritten_ = nullptr;
  then();
}

void World::whenFirstWritten(std::function<void()> then) { firstWritten_ = std::move(then); }

void World::saveAtProgramEnd() {
  if (exitSaveId_ != 0 || !saveStorage || closed_) return;
  // The storage's own exit save would write the save object of the last save, not the world.
  saveStorage->removeSaveOnExitListener();
  // Ahead of the storages' exit saves: the settings then carry a record the save adds.
  exitSaveId_ = quorant::ExitListeners::add(
      [this](int) {
        if (closed_) return;
        if (listener_) listener_->programEnding();
        fillSaveObject();
        if (!writeStorage()) quorant::ExitListeners::markFailed();
      },
      1);
}

bool World::closedForSaving(const char* what) const {
  if (!closed_) return false;
  quorant::trace(
      quorant::cat("Warning: ", what, " of the world \"", fileName, "\" after it was left; nothing is written"));
  return true;
}

bool World::savee() {
  if (closedForSaving("a save")) return true;
  fillSaveObject();
  return saveStorageToDisc();
}

ThreadedSave World::threadedSave() {
  // A default handle is a save that already ended: nothing is written.
  if (closedForSaving("a threaded save")) return {};
  fillSaveObject();
  if (!prepareStorageWrite()) return {};
  // A new top record: the main thread goes on replacing keys of worldData while the save thread
  // writes. Everything below it is never edited and is shared.
  Dyn top = Dyn::record();
  worldData.fields().forEach([&top](const std::string& k, const Dyn& v) { top.set(k, v); });
  saveStorage->data = Dyn::map({{"data", top}});
  return threadedSaveOf(saveStorage->saveThreadedAsIs(failedThreadedSaves_, writtenThreadedSaves_));
}

void World::reportFinishedSaves() {
  int32_t failed = failedThreadedSaves_->load();
  while (reportedThreadedFailures_ < failed) {
    ++reportedThreadedFailures_;
    reportSaveFailure();
  }
  const int32_t written = writtenThreadedSaves_->load();
  if (written > notedThreadedWrites_) {
    notedThreadedWrites_ = written;
    noteWritten();
  }
}

void World::close() {
  if (saveStorage) saveStorage->removeSaveOnExitListener();
  if (exitSaveId_ != 0) quorant::ExitListeners::remove(exitSaveId_);
  exitSaveId_ = 0;
  closed_ = true;
}

void World::saveWarningCallback() {
  // With no world screen listening (a new world's first save comes before it) there is no
  // counter to keep: the lines go to the console's history each time.
  Console::newLine("[ERROR] Could not save game! Your browser storage may be limited.");
  Console::newLine("        See FAQ for details.");
}

}  // namespace varnel
