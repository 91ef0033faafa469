// Cactus cells: the top cell of a column shows its rounded, flowering top.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Cactus : public Q_Base {
 public:
  Q_Cactus();
  static const quorant::ClassInfo* classInfo();

  // "top" unless another cactus cell stands above in the open world.
  Q_Base& fromBlock(const BlockState& blockState) override;
};

}  // namespace varnel
