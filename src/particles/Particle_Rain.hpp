// A rain drop falling over the player's part of the world.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Rain : public Particle_Base {
 public:
  Particle_Rain(double x, double y, Game& game, World& world) : Particle_Base(x, y, game, world) {}
};

}  // namespace varnel
