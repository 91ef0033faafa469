// The background walls: the material's own picture at 60 % brightness, so that a wall behind
// the player reads as further away than the blocks in front of it.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Backdrop : public Q_Base {
 public:
  Q_Backdrop();
  static const quorant::ClassInfo* classInfo();

  void update() override;
};

}  // namespace varnel
