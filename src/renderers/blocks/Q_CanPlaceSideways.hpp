// Logs and hay bales, which can be laid on their side: the grain turned a quarter.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_CanPlaceSideways : public Q_Base {
 public:
  Q_CanPlaceSideways();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell, turned a quarter clockwise when horizontal.
  void update() override;
  // horizontal when the position's state reads as the text "2".
  Q_Base& fromBlock(const BlockState& blockState) override;

  bool horizontal = false;
};

}  // namespace varnel
