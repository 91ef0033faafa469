// A swirl of a status effect or a splash potion in the effect's colour: it starts at rest near
// its point, rises ever faster and shows its five pictures for six frames each (30 unpaused
// frames); frozen on its picture, still shown, while paused. Never transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Effect : public Particle_Base {
 public:
  // `color`: red, green and blue in 0..1, stored after the registration; a missing element
  // draws as 0.
  Particle_Effect(double x, double y, GameShared* game, World* world, std::vector<double> color);

  double scale = 2;
  // Unpaused frames so far.
  int32_t frame = 0;
  // Radians.
  double rotation = 0;
  // Thirtieths of a block per frame, y downward.
  double xSpeed = 0;
  double ySpeed = 0;
  // The vertical acceleration, before the conversion: an upward pull.
  double happyBirthdayPyrrhanMan = -0.2;
  std::vector<double> color;
  quorant::Rectangle texture;

  // Runs inside the registration, before the colour is stored: white, at rest, a random angle,
  // moved by up to half a block each way.
  void init() override;
  void update() override;
};

}  // namespace varnel
