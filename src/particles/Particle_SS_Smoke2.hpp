// Light smoke of the menus (the settings screen's lever), in scene pixels: a puff thrown with its
// own speed, pulled upward and slowed, ending after its fifth picture; it never pauses.
#pragma once

#include <optional>

#include "particles/Particle_Base_SS.hpp"
#include "particles/SmokePuff.hpp"

namespace varnel {

class Particle_SS_Smoke2 : public Particle_Base_SS, public SmokePuff {
 public:
  // A speed not given is drawn in [-8, 8) after the registration, the horizontal one first.
  Particle_SS_Smoke2(double x, double y, AppShell& app, std::optional<double> xSpeed = std::nullopt,
                     std::optional<double> ySpeed = std::nullopt);

  // Speeds before the conversion: the position moves by half of them, in pixels.
  double xSpeed = 0;
  double ySpeed = 0;

  // No shift: a screen puff starts where it is put.
  void init() override { initPuff(nullptr); }
  void update() override;
};

}  // namespace varnel
