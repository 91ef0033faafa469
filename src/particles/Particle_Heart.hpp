// A heart over a fed or bred animal: it rises straight up from near its point and fades out over
// four seconds of unpaused play, 0.3 to 0.45 block wide; frozen, still shown, while paused.
#pragma once

#include "particles/HeartLook.hpp"
#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Heart : public Particle_Base, public HeartLook {
 public:
  // Near (x, y): up to half a block left or right and a third up or down.
  Particle_Heart(double x, double y, GameShared* game, World* world);

  void init() override { initHeart(); }
  void update() override;

 protected:
  struct Unregistered {};
  // The starting values and place without the registration, for a kind with its own `init`
  // (which a base constructor could not reach): its constructor calls `construct`.
  Particle_Heart(double x, double y, GameShared* game, World* world, Unregistered);
};

}  // namespace varnel
