// The block grid of one scene: columns by x, each a run of cells by y (row 0 at the bottom), each
// cell the id table number of its block (BlockIds; 0 is "air").
//
// Columns are independent and of different lengths; a missing column and any cell past a
// column's end read as air. The grid itself does not check bounds on writes: World::setFG keeps
// it inside CellCoords' bounds, and generation and loading, which fill it directly, write inside
// the world they make.
#pragma once

#include <cstddef>
#include <cstdint>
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
  void put(int32_t x, int32_t y, BlockIds::Index id) {
    std::vector<BlockIds::Index>& column = columnForWriting(x);
    if (static_cast<size_t>(y) >= column.size()) {
      if (id == BlockIds::AIR) return;  // air past the end is what the column already reads
      column.resize(static_cast<size_t>(y) + 1, BlockIds::AIR);
    }
    column[static_cast<size_t>(y)] = id;
  }
  // The column at x >= 0 for filling it directly, made (empty) when missing.
  std::vector<BlockIds::Index>& columnForWriting(int32_t x) {
    if (static_cast<size_t>(x) >= columns_.size()) columns_.resize(static_cast<size_t>(x) + 1);
    return columns_[static_cast<size_t>(x)];
  }
  // The cells of column x from row 0 up; empty for a missing column.
  std::span<const BlockIds::Index> column(int32_t x) const {
    if (x < 0 || static_cast<size_t>(x) >= columns_.size()) return {};
    return columns_[static_cast<size_t>(x)];
  }
  // The number of columns, missing ones in between included.
  size_t width() const { return columns_.size(); }
  void clear() { columns_.clear(); }
  // Bytes held by the cells (for the figures of the benchmarks).
  size_t cellBytes() const {
    size_t n = columns_.capacity() * sizeof(std::vector<BlockIds::Index>);
    for (const auto& c : columns_) n += c.capacity() * sizeof(BlockIds::Index);
    return n;
  }

 private:
  std::vector<std::vector<BlockIds::Index>> columns_;
};

}  // namespace varnel
