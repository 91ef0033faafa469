// Frosted ice, which cracks further at each stage of its melting (state 0 to 4).
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_FrostedIce : public Q_Base {
 public:
  Q_FrostedIce();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the ice, and over it the crack "break" of stage state + 1, empty for state 0.
  void update() override;
  // state from the position's state (0 without one).
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: always shown with the crack of stage 3.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  int32_t state = 0;
  bool isItem = false;
};

}  // namespace varnel
