// A long light ray of the mob table's special functions: a beam standing on its point and turning
// about it, invisible for a random while (up to about 780 frames), then fading in to a peak and
// out again in about 60 frames; frozen, still shown, while paused.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_RayThing : public Particle_Base {
 public:
  Particle_RayThing(double x, double y, GameShared* game, World* world);

  // Degrees, and the turn of each frame.
  double rotation = 0;
  double scale = 1;
  double rS = 0;
  // Head room of the fade-in: the ray peaks at an alpha of (100 - aA) / 100 and starts at
  // 0.5 - aA.
  double aA = 0;
  // The fade of each frame in hundredths before the conversion: 5 fading in, -3 fading out.
  double aS = 5;
  // Width of the beam against its length.
  double raysize = 0.2;
  double alpha = 0;
  quorant::Rectangle texture;

  void init() override;
  void update() override;
};

}  // namespace varnel
