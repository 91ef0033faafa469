// A magma block glowing through four pictures, each for 20 ticks of the world (so it stands
// still while the game is paused). It asks to be updated every frame.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Magma : public Q_Base {
 public:
  Q_Magma();
  static const quorant::ClassInfo* classInfo();

  // The picture of the open world's tick (tick 0 outside a world: a menu's item).
  void update() override;
};

}  // namespace varnel
