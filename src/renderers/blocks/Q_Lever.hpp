// Levers, buttons and pressure plates: on or off, and where they are fixed (state1: 2 and 3 are
// the two walls, anything else the floor).
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Lever : public Q_Base {
 public:
  Q_Lever();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell: state1 2 reflects the clip in its diagonal from top right to bottom
  // left, state1 3 turns it a quarter anticlockwise, anything else draws it as it is.
  void update() override;
  // state1 and state2 from the position's two states; "on" when state2 > 0, else "off".
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: "off", upright.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  int32_t state1 = 1;
  int32_t state2 = 0;
};

}  // namespace varnel
