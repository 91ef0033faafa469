// Dark smoke of torches, fire, carts, rafts, mobs and explosions: a puff that rises straight up
// at a steady pace, changing picture and turning now and then, and ends after its fifth picture
// (60 unpaused frames on average); frozen, still shown, while paused.
#pragma once

#include "particles/Particle_Base.hpp"
#include "particles/SmokePuff.hpp"

namespace varnel {

class Particle_Smoke : public Particle_Base, public SmokePuff {
 public:
  Particle_Smoke(double x, double y, GameShared* game, World* world);

  void init() override { initPuff(&x); }
  void update() override;
};

}  // namespace varnel
