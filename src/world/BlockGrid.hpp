// The block grid of one scene: columns by x, each a run of cells by y (row 0 at the bottom), each
// cell the id table number of its block (BlockIds; 0 is "air").
//
// Columns are independent and of different lengths; a missing column and any cell past a
// column's end read as air. The grid itself does not check bounds on writes: World::setFG keeps
// it inside CellCoords' bounds, and generation and loading, which fill it directly, write inside
// the world they make.
//
// Every column carries a stamp that changes whenever the column may have changed: every write
// path (put, columnForWriting, clear) goes through a new stamp, and stamps are never handed out
// twice in a run. The world's save keeps its copy of a column while its stamp stays the same, so
// a reference from columnForWriting must not be kept and written through after a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "world/BlockIds.hpp"

namespace varnel {

class BlockGrid {
 public:
  // The cell's number; AIR outside the grid (negative coordinates included).
  BlockIds::Index at(int32_t x, int32_t y) const {
    if (x < 0 || static_cast<size_t>(x) >= columns_.size()) return BlockIds::AIR;
    const std::vector<BlockIds::Index>& column = columns_[static_cast<size_t>(x)];
    if (y < 0 || static_cast<size_t>(y) >= column.size()) return BlockIds::AIR;
    return column[static_cast<size_t>(y)];
  }
  // Writes a cell at x, y >= 0, growing the grid and the column as needed (the gaps are air).
  // Air written past a column's end lengthens it too: a column's length is the highest row ever
  // written plus one, which generation reads (the spawn search, snow cover, the End's pillars).
  // The growing is kept out of line: generation writes millions of cells, nearly all inside.
  void put(int32_t x, int32_t y, BlockIds::Index id) {
    std::vector<BlockIds::Index>& column = columnForWriting(x);
    if (static_cast<size_t>(y) >= column.size()) lengthen(column, static_cast<size_t>(y) + 1);
    column[static_cast<size_t>(y)] = id;
  }
  // The column at x >= 0 for filling it directly, made (empty) when missing.
  std::vector<BlockIds::Index>& columnForWriting(int32_t x) {
    uint64_t stamp = newStamp();
    if (static_cast<size_t>(x) >= columns_.size()) widen(static_cast<size_t>(x) + 1, stamp);
    stamps_[static_cast<size_t>(x)] = stamp;
    return columns_[static_cast<size_t>(x)];
  }
  // The stamp of column x (see above); one value, never handed to a column, outside the grid.
  uint64_t columnStamp(int32_t x) const {
    if (x < 0 || static_cast<size_t>(x) >= stamps_.size()) return NO_STAMP;
    return stamps_[static_cast<size_t>(x)];
  }
  static constexpr uint64_t NO_STAMP = std::numeric_limits<uint64_t>::max();
  // The cells of column x from row 0 up; empty for a missing column.
  std::span<const BlockIds::Index> column(int32_t x) const {
    if (x < 0 || static_cast<size_t>(x) >= columns_.size()) return {};
    return columns_[static_cast<size_t>(x)];
  }
  // The number of columns, missing ones in between included.
  size_t width() const { return columns_.size(); }
  void clear() {
    columns_.clear();
    stamps_.clear();
  }
  // Bytes held by the cells (for the figures of the benchmarks).
  size_t cellBytes() const {
    size_t n = columns_.capacity() * sizeof(std::vector<BlockIds::Index>);
    for (const auto& c : columns_) n += c.capacity() * sizeof(BlockIds::Index);
    return n;
  }

 private:
  // One counter for every grid of the run (main thread only), so that a stamp never matches a
  // column of another grid or scene either. It is never reset.
  static uint64_t newStamp() {
    static uint64_t next = 0;
    return ++next;
  }
  // Columns up to `count`, the new ones empty with the stamp given.
  [[gnu::noinline]] void widen(size_t count, uint64_t stamp) {
    columns_.resize(count);
    stamps_.resize(count, stamp);
  }
  // A column lengthened to `size` cells, the new ones air.
  [[gnu::noinline]] static void lengthen(std::vector<BlockIds::Index>& column, size_t size) {
    column.resize(size, BlockIds::AIR);
  }

  std::vector<std::vector<BlockIds::Index>> columns_;
  std::vector<uint64_t> stamps_;  // by column, as long as columns_
};

}  // namespace varnel
