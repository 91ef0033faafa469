// Pumpkin and melon stems: the growth stage's picture, and once fully grown beside their fruit the
// stem bent towards it. The picture is drawn bending to the right; a stem whose fruit lies to the
// left is drawn mirrored.
#pragma once

#include "renderers/blocks/Q_Crop.hpp"

namespace varnel {

class Q_CropStem : public Q_Crop {
 public:
  Q_CropStem();
  static const quorant::ClassInfo* classInfo();

  // The stage by the growth value; the stem's side (state 1 right, -1 left) sets the facing, and
  // at full growth with the fruit on that side in the open world, "crop_attached".
  Q_Base& fromBlock(const BlockState& blockState) override;
};

}  // namespace varnel
