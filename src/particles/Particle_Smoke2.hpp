// Light smoke of explosions, lightning, flameballs, droppers and dispensers: a puff thrown with
// its own speed, pulled upward and slowed while it rises, ending after its fifth picture (50
// unpaused frames on average); frozen, still shown, while paused.
#pragma once

#include <optional>

#include "particles/Particle_Base.hpp"
#include "particles/SmokePuff.hpp"

namespace varnel {

class Particle_Smoke2 : public Particle_Base, public SmokePuff {
 public:
  // A speed not given is drawn in [-8, 8) after the registration, the horizontal one first.
  Particle_Smoke2(double x, double y, GameShared* game, World* world, std::optional<double> xSpeed = std::nullopt,
                  std::optional<double> ySpeed = std::nullopt);

  // Speeds before the conversion: the position moves by half of them, in thirtieths of a block.
  double xSpeed = 0;
  double ySpeed = 0;

  void init() override { initPuff(&x); }
  void update() override;
};

}  // namespace varnel
