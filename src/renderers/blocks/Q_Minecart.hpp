// The cart and raft items: one picture two blocks wide, centred over the cell.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Minecart : public Q_Base {
 public:
  Q_Minecart();
  static const quorant::ClassInfo* classInfo();

  void update() override;
};

}  // namespace varnel
