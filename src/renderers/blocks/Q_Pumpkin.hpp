// A pumpkin, plain or carved with one of ten faces (state 2 to 11), the face drawn over it.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Pumpkin : public Q_Base {
 public:
  Q_Pumpkin();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the pumpkin, and over it the face "face_" + (state - 1), empty for state 1.
  void update() override;
  // state from the position's state; the plain texture.
  Q_Base& fromBlock(const BlockState& blockState) override;

  // The reading that pistons and dispensers share with the pumpkin: the kind's plain texture,
  // and state = the position's state parsed as a whole number when there is one (0 when it
  // does not parse); without one, state keeps its value.
  static void fromFacingBlock(Q_Base& renderer, int32_t& state, const BlockState& blockState);

  int32_t state = 1;
};

}  // namespace varnel
