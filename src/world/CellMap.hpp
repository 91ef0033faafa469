// A per-position map of the world: one value of the value model per cell (a block's state, a
// signal, a liquid level pair, a furnace record...), keyed inside by the packed cell.
//
// Entries keep the order in which they were first set, so a walk over a map (saving, the
// furnace pass) sees them as they were added. The text key "blockX" + x + "Y" + y is made only
// where the game shows or saves a position (positionKey, parsePositionKey).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quorant/Dyn.hpp"
#include "world/CellCoords.hpp"

namespace varnel {

// A position and its state layer, as parsed from a text key: layer 1 is the key itself, 2 and 3
// the keys with "_2" and "_3" appended.
struct PositionKey {
  int32_t x = 0;
  int32_t y = 0;
  int32_t layer = 1;
  bool operator==(const PositionKey&) const = default;
};

class CellMap {
 public:
  CellMap() = default;
  CellMap(const CellMap&) = delete;
  CellMap& operator=(const CellMap&) = delete;

  // The text key of a cell ("blockX3Y7"), with "_2" or "_3" for the further state layers.
  static std::string positionKey(int32_t x, int32_t y, int32_t layer = 1);
  // The cell of a text key that positionKey made; none for any other text (whole decimal numbers
  // only, an optional leading minus, no spaces; a layer suffix of "_2" or "_3").
  static std::optional<PositionKey> parsePositionKey(std::string_view key);

  // The value at a cell; null when the cell has none.
  quorant::Dyn get(int32_t x, int32_t y) const { return map_.get(CellCoords::pack(x, y)); }
  // The stored value itself, or null: no reference count is touched.
  const quorant::Dyn* find(int32_t x, int32_t y) const { return map_.find(CellCoords::pack(x, y)); }
  bool has(int32_t x, int32_t y) const { return map_.has(CellCoords::pack(x, y)); }
  // Stores a value; a cell set again keeps its place in the order.
  void set(int32_t x, int32_t y, quorant::Dyn value) { map_.set(CellCoords::pack(x, y), std::move(value)); }
  // False when the cell had no entry.
  bool remove(int32_t x, int32_t y) { return map_.remove(CellCoords::pack(x, y)); }
  void clear() { map_.clear(); }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

  // Visits the entries in insertion order: f(x, y, value). Do not add or remove while walking;
  // take cells() first for that.
  template <class F>
  void forEach(F&& f) const {
    map_.forEach(
        [&](uint64_t key, const quorant::Dyn& v) { f(CellCoords::unpackX(key), CellCoords::unpackY(key), v); });
  }
  // Visits the entries in insertion order while f(x, y, value) returns true; false when f
  // stopped the walk.
  template <class F>
  bool every(F&& f) const {
    for (const auto& e : map_.rawEntries())
      if (e.alive && !f(CellCoords::unpackX(e.key), CellCoords::unpackY(e.key), e.value)) return false;
    return true;
  }
  // The cells with an entry, in insertion order.
  std::vector<std::pair<int32_t, int32_t>> cells() const;

 private:
  quorant::OrderedMap<uint64_t> map_;
};

}  // namespace varnel
