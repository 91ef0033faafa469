// Dispensers and droppers: the front faces the way the position's state says (1 as drawn, 2
// mirrored, 3 and 4 a quarter turn either way). Reads its state as the piston does.
#pragma once

#include "renderers/blocks/Q_Piston.hpp"

namespace varnel {

class Q_Dispenser : public Q_Piston {
 public:
  Q_Dispenser();
  static const quorant::ClassInfo* classInfo();

  // One quad: whole, mirrored, a quarter turn clockwise or counter-clockwise; empty for a state
  // not listed.
  void update() override;
};

}  // namespace varnel
