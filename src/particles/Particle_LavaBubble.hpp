// A blob thrown up from lava: it rises for ten frames, falls back and fades out in twenty;
// frozen, still shown, while paused.
#pragma once

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_LavaBubble : public Particle_Base {
 public:
  // Up to half a block left or right of (x, y).
  Particle_LavaBubble(double x, double y, GameShared* game, World* world);

  // Thirtieths of a block per frame, y downward.
  double ySpeed = 0;
  double xSpeed = 0;
  double alpha = 1;
  quorant::Rectangle texture;

  void init() override;
  void update() override;
};

}  // namespace varnel
