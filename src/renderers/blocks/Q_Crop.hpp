// A crop at its growth stage, facing left or right at random so that a field of one crop does not
// repeat one picture. The stem renderer is built on it.
#pragma once

#include "renderers/blocks/Q_Foliage.hpp"

namespace varnel {

class Q_Crop : public Q_Foliage {
 public:
  // Draws the facing: right with an even chance.
  Q_Crop();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell; mirrored when the crop faces left.
  void update() override;
  // The growth stage's picture, "crop_0" without a growth value.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The first stage.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  bool facesRight = false;

 protected:
  explicit Q_Crop(const quorant::ClassInfo* cls);
};

}  // namespace varnel
