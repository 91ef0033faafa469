// A piston's body, base or arm, turned in quarter turns to the way it faces (the position's
// state: 1 up, 2 right, 3 down, 4 left). The dispenser is built on it.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Piston : public Q_Base {
 public:
  Q_Piston();
  static const quorant::ClassInfo* classInfo();

  // One quad: whole, a quarter turn clockwise, a half turn or a quarter turn counter-clockwise;
  // empty for a state not listed.
  void update() override;
  // The position's state read as a whole number from its leading digits; without one the state
  // stays (2, facing right, on a new renderer and for an item).
  Q_Base& fromBlock(const BlockState& blockState) override;

  int32_t state = 2;

 protected:
  explicit Q_Piston(const quorant::ClassInfo* cls);
};

}  // namespace varnel
