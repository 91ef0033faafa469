// A redstone torch: lit while the block that holds it (below, or the wall on its left or right)
// carries no signal, dark while it does; on the floor or on a wall like a torch.
#pragma once

#include "renderers/blocks/Q_Torch.hpp"

namespace varnel {

class Q_TorchRedstone : public Q_Torch {
 public:
  Q_TorchRedstone();
  static const quorant::ClassInfo* classInfo();

  // The mount from the position's state, the holding block's signal in the open world, and the
  // picture "floor_" or "wall_" followed by "on" or "off".
  Q_Base& fromBlock(const BlockState& blockState) override;

  bool powered = true;  // shows its lit picture
};

}  // namespace varnel
