// A puff of dust the player kicks up on sand (landing, sprinting) and a charging cow raises: it
// starts a third of a block above the feet, drifts, grows and fades out in 100 unpaused frames;
// frozen, still shown, while paused.
#pragma once

#include "particles/Particle_Base.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class Particle_Dust : public Particle_Base {
 public:
  // `drift` (the mover's own horizontal speed) takes a tenth of itself off the horizontal speed.
  Particle_Dust(double x, double y, GameShared* game, World* world, double drift = 0);

  // One puff at (x, y) on the world screen; none when the screen has no world or pool to draw in.
  static quorant::Ref<Particle_Dust> create(GameShared& game, double x, double y, double drift = 0);

  // Thirtieths of a block per frame, y downward.
  double xSpeed = 0;
  double ySpeed = 0;
  double scale = 1;
  double alpha = 1;
  quorant::Rectangle texture;

  void init() override;
  void update() override;
};

}  // namespace varnel
