// The level pair of a water, lava or acid cell as the flow reads it: [left, right], the surface
// heights at the cell's two edges in tenths of a cell, 0 to 10 each. [10, 10] is a source,
// [9, 9] a cell filled from above, [n - 1, n] and [n, n - 1] cells fed from the right and left.
//
// Pairs come from saves, so a stored value that is not two whole levels 0 to 10 counts as no
// pair at all. Every pair is stored as a new array: the liquid renderer holds the world's pair
// of its cell and writes the flow's levels into it, so one array kept at two cells would move
// both.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;

struct LevelPair {
  int32_t left = 0;
  int32_t right = 0;
  bool operator==(const LevelPair&) const = default;
  bool full() const { return left == 10 && right == 10; }
};

class LiquidLevels {
 public:
  static constexpr LevelPair SOURCE{10, 10};
  static constexpr LevelPair FALLING{9, 9};

  // A stored pair; none for anything but two whole levels 0 to 10.
  static std::optional<LevelPair> read(const quorant::Dyn* entry);
  // The pair stored at a cell, if it is one.
  static std::optional<LevelPair> at(const World& world, int32_t x, int32_t y);
  // The pair at a cell with the world's default: none stored, [10, 10] for a liquid kind and
  // [0, 0] for any other.
  static LevelPair orDefault(const World& world, int32_t x, int32_t y);
  // Stores a new array holding the pair.
  static void store(World& world, int32_t x, int32_t y, LevelPair pair);
  static quorant::Dyn make(LevelPair pair);
  // The flow caps levels at 9 when it compares and spreads them.
  static int32_t cap(int32_t level) { return std::min(level, 9); }
};

}  // namespace varnel
