// Stairs cut from their material's picture: a lower half and a raised quarter, or upside down,
// by the position's state (1 step up on the right, 2 on the left, 3 and 4 upside down with the
// foot on the right and the left). The picture is cut, never stretched.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Stairs : public Q_Base {
 public:
  Q_Stairs();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the quarter and the half of the state; both empty for a state not listed.
  void update() override;
  // state 1, or the position's state read as a whole number from its leading digits.
  Q_Base& fromBlock(const BlockState& blockState) override;

  int32_t state = 1;
};

}  // namespace varnel
