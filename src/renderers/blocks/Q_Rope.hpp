// A rope: straight where it hangs from something solid or from more rope, and its top end tied
// to the wall beside it where it hangs from an open cell (the knot faces the solid side).
#pragma once

#include "renderers/blocks/Q_Torch.hpp"

namespace varnel {

class Q_Rope : public Q_Torch {
 public:
  Q_Rope();
  static const quorant::ClassInfo* classInfo();

  // Looks at the open world around the rope: state 1 "straight" under a solid block or rope;
  // otherwise "wall", state 3 (mirrored) when the cell to the right is open, else 2.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: state 1, "straight".
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
