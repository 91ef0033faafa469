// The healing crystal and its beam to a player standing near it: two rotated bars of the beam
// picture (a fainter outer one and a brighter inner one, a quarter image apart) whose picture
// runs away from the crystal, one image width every 1.6 s, one texel a screen pixel at any zoom.
// The crystal block aims the beam and fades it through the fields, then calls update.
#pragma once

#include "quorant/Matrix4.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_HealingCrystal : public Q_Base {
 public:
  Q_HealingCrystal();
  static const quorant::ClassInfo* classInfo();

  // Three quads: the outer beam, the inner beam, the crystal over their start.
  void update() override;

  quorant::Matrix4 matrix;  // work matrix for the beam's corners
  double rotation = 0;      // the beam's direction in degrees, clockwise on screen
  double width = 0;         // its length in blocks
  double alpha = 0;         // its opacity, 0 to 1
};

}  // namespace varnel
