// What a puff of smoke is, in every kind: a size, one of five animation frames and a quarter-turn
// angle. Each frame a chance advances the picture and turns the puff; the chance that finds the
// fifth picture ends it. Particle_Smoke2 and its screen twin also drift with a speed that an
// upward pull and damping slow down.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "quorant/Rectangle.hpp"

namespace varnel {

class SmokePuff {
 public:
  // Size factor, 0.5 to 1 after the set-up.
  double scale = 1;
  // The picture, 1 to 5.
  int32_t frame = 1;
  // Radians, a multiple of a quarter turn.
  double rotation = 0;
  quorant::Rectangle texture;

  // The set-up: a random quarter turn, a shift of -4 to 4 pixels at 30 a block (world puffs
  // only: `x` null leaves the position), a random size.
  void initPuff(double* x);
  // The frame's chance, one in `oneIn`: a new picture and turn, or false when the fifth is
  // already showing (the puff ends).
  bool animate(int32_t oneIn);
  // The clip of the current picture of `name`.
  const quorant::Rectangle& picture(std::string_view name);

  // A random quarter turn.
  static double quarterTurn();
  // The drifting puffs' speed, given or drawn in [-8, 8) when absent (a given 0 is a speed).
  static double speedOr(std::optional<double> given);
  // One frame of their drift: the upward pull, the move by the converted speed times `perFrame`
  // (1/30 for blocks, 1 for pixels), then the damping.
  static void drift(double& x, double& y, double& xSpeed, double& ySpeed, double perFrame);
};

}  // namespace varnel
