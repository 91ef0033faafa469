// A star of the player's critical hit: it starts within half a block of the blow, drifts a little
// as its speed decays and fades out in 0.4 seconds of unpaused play; frozen, still shown, while
// paused.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Critical : public Particle_Base {
 public:
  Particle_Critical(double x, double y, GameShared* game, World* world);

  // Thirtieths of a block per frame: -1, 0, 1 or 2 before the conversion (0 twice as likely).
  double xSpeed = 0;
  double ySpeed = 0;
  // Degrees.
  double rotation = 0;
  double scale = 1;
  double alpha = 1;
  quorant::Rectangle texture;

  void init() override;
  void update() override;
};

}  // namespace varnel
