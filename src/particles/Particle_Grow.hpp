// A growth sparkle over a plant grown with bone meal (and at composters and dispensers): a heart
// of seven ninths the size with the sparkle picture.
#pragma once

#include "particles/Particle_Heart.hpp"

namespace varnel {

class Particle_Grow : public Particle_Heart {
 public:
  Particle_Grow(double x, double y, GameShared* game, World* world);

  void init() override { initGrow(); }
};

}  // namespace varnel
