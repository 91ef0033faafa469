// A snow flake falling over a snow region.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Snow : public Particle_Base {
 public:
  Particle_Snow(double x, double y, Game& game, World& world) : Particle_Base(x, y, game, world) {}
};

}  // namespace varnel
