// Torches on the floor or on a wall: the position's state says which ("wall" for 2 and 3; 3 is
// the opposite wall, the same picture mirrored). The base of the rope and the redstone torch.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Torch : public Q_Base {
 public:
  Q_Torch();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell; state 3 mirrors the clip.
  void update() override;
  // state = the position's state as a whole number (1 without one); "wall" for 2 and 3, else
  // "floor".
  Q_Base& fromBlock(const BlockState& blockState) override;

  int32_t state = 1;

 protected:
  explicit Q_Torch(const quorant::ClassInfo* cls);
};

}  // namespace varnel
