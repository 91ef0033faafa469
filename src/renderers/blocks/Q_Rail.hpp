// Rails: flat or sloped, and lit while powered (for the kinds that take power).
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Rail : public Q_Base {
 public:
  Q_Rail();
  static const quorant::ClassInfo* classInfo();

  // The height a sloped rail is raised by, in cells: two of its fifteen pixel rows.
  static constexpr double SLOPE_RAISE = 2.0 / 15.0;

  // One quad: state 2 raised and mirrored, state 3 raised, anything else as it is.
  void update() override;
  // The position's state is [shape, signal]: state = the shape parsed as a whole number; a kind
  // that takes power is powered when the signal's strength is above 0. A state that is not such
  // a list leaves state 1, not powered. Texture "on_"/"off_" + "straight" (state 1) / "slope".
  Q_Base& fromBlock(const BlockState& blockState) override;

  int32_t state = 1;
  bool powered = false;
};

}  // namespace varnel
