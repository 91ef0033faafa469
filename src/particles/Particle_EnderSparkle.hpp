// A sparkle of ender pearls and eyes: near its point it drifts at a steady speed, fades in to
// full opacity and out again at half the pace; frozen, still shown, while paused.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_EnderSparkle : public Particle_Base {
 public:
  Particle_EnderSparkle(double x, double y, GameShared* game, World* world);

  // Thirtieths of a block per frame, y downward.
  double xSpeed = 0;
  double ySpeed = 0;
  // Degrees.
  double rotation = 0;
  double scale = 1;
  double alpha = 0;
  // Hundredths of alpha per frame: positive while fading in, negative once it is full.
  double alphaSpeed = 10;
  quorant::Rectangle texture;

  void init() override;
  void update() override;
};

}  // namespace varnel
