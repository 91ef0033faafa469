// Redstone wire: flat, or climbing the wall on the side where more wire lies diagonally above it,
// its red channel scaled by the signal it carries (dark red when unpowered). The wire's item is
// drawn by the base.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Redstone : public Q_Base {
 public:
  Q_Redstone();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell, mirrored when the wire climbs on the right only.
  void update() override;
  // The wire up-left and up-right in the open world, and the position's signal.
  Q_Base& fromBlock(const BlockState& blockState) override;

  int32_t state = 1;  // 1 flat, 2 climbing left, 3 climbing right, 4 both sides
  double power = 0;   // the signal strength / 10
  double colorMultiplier = 1;
};

}  // namespace varnel
