// A liquid cell's level pair of `World::water`: the level at the cell's left edge and at its right
// edge, each 0 to 10. A cell with no pair (or one a save spoilt) reads as level 0 on both sides.
#pragma once

#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class LiquidLevelsView {
 public:
  static constexpr int32_t LEFT = 0;
  static constexpr int32_t RIGHT = 1;

  // Holds the pair itself (a shared handle, cheap to copy): callers pass what `World::water.get`
  // returns, a value that lives only until the end of their statement.
  explicit LiquidLevelsView(quorant::Dyn levels) : levels_(std::move(levels)) {}

  double left() const { return level(LEFT); }
  double right() const { return level(RIGHT); }

 private:
  double level(int32_t side) const { return levels_.isArray() ? levels_.get(side).asFloat() : 0; }

  quorant::Dyn levels_;
};

}  // namespace varnel
