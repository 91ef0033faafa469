// Cell coordinates of the block grid: the one conversion from the floats that callers pass to
// whole cells, the bounds of the grid, and the packed form that keys the per-position maps.
//
// Coordinates arrive as floats from commands, entities, rays and the pointer. They are turned into
// integers only after a range check, so that NaN or 1e300 never reach a cast: such a value gives
// OUTSIDE, which no cell, column or chunk matches, and reads as outside the grid ("air").
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace varnel {

class CellCoords {
 public:
  // The grid grows on demand up to these bounds, far beyond anything the game itself writes
  // (generation writes up to row 300 and W + 6 columns), so that one command with a huge
  // coordinate cannot ask for billions of cells.
  static constexpr int32_t MAX_COLUMNS = 100000;
  static constexpr int32_t MAX_ROWS = 4096;

  // What an out-of-range or not-a-number coordinate becomes.
  static constexpr int32_t OUTSIDE = std::numeric_limits<int32_t>::min();
  // Coordinates whose magnitude reaches this convert to OUTSIDE. It leaves room for the chunk
  // and neighbour arithmetic (x / 8, x +- 1) without overflow.
  static constexpr double LIMIT = 1073741824.0;  // 2^30

  // floor(v) as an integer (the grid read), or OUTSIDE.
  static int32_t floor(double v) {
    if (!(v > -LIMIT && v < LIMIT)) return OUTSIDE;
    // The cast cuts towards zero; one less for a negative fraction. Without SSE4.1 std::floor is
    // a library call, and this is the hot path of every float cell read.
    int32_t whole = static_cast<int32_t>(v);
    return whole - (v < static_cast<double>(whole) ? 1 : 0);
  }
  // The whole part of v towards zero (the grid write and the block lookup), or OUTSIDE.
  static int32_t trunc(double v) {
    if (!(v > -LIMIT && v < LIMIT)) return OUTSIDE;
    return static_cast<int32_t>(v);
  }
  // Whether whole coordinates lie inside the grid's bounds (OUTSIDE never does).
  static bool inGrid(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < MAX_COLUMNS && y < MAX_ROWS; }

  // (x, y) packed into one key without loss: x in the high half, y in the low half.
  static uint64_t pack(int32_t x, int32_t y) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  }
  static int32_t unpackX(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32)); }
  static int32_t unpackY(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }

  // Floored remainder of a cell coordinate by 8: its place inside its chunk (0 to 7).
  static int32_t inChunk(int32_t v) { return v & 7; }
  // The chunk column or row of a cell: floor(v / 8).
  static int32_t chunkOf(int32_t v) { return v >> 3; }
};

}  // namespace varnel
