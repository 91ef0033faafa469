// The shrub: a plant like any other, drawn dry and brown where it grows on sand.
#pragma once

#include "renderers/blocks/Q_Foliage.hpp"

namespace varnel {

class Q_Shrub : public Q_Foliage {
 public:
  Q_Shrub();
  static const quorant::ClassInfo* classInfo();

  // The "desert" picture over sand in the open world, else the plain one.
  Q_Base& fromBlock(const BlockState& blockState) override;
};

}  // namespace varnel
