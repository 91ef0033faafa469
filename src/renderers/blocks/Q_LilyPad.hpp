// A lily pad floating on the water: two texels lower than its cell, so it lies on the surface of
// the water below, and mirrored at random so that a pond of pads does not repeat one picture.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_LilyPad : public Q_Base {
 public:
  Q_LilyPad();
  static const quorant::ClassInfo* classInfo();

  // One quad, 0.125 lower than the cell; the mirroring is drawn once, on the first update.
  void update() override;

  bool flip = false;
};

}  // namespace varnel
