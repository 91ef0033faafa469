// A liquid cell's level pair of `World::water`: the level at the cell's left edge and at its right
// edge, each 0 to 10. A cell with no pair (or one a save spoilt) reads as level 0 on both sides.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class LiquidLevelsView {
 public:
  static constexpr int32_t LEFT = 0;
  static constexpr int32_t RIGHT = 1;

  explicit LiquidLevelsView(const quorant::Dyn& levels) : levels_(levels) {}

  double left() const { return level(LEFT); }
  double right() const { return level(RIGHT); }

 private:
  double level(int32_t side) const { return levels_.isArray() ? levels_.get(side).asFloat() : 0; }

  const quorant::Dyn& levels_;
};

}  // namespace varnel
