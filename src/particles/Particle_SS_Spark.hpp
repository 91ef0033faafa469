// A spark of the multiplayer screens (the bursts round an item just found, the fireworks at the
// end), in scene pixels: thrown out of a point, it slows, flickers, blinks and ends (SparkLook);
// three pixels across; it never pauses.
#pragma once

#include <optional>

#include "particles/Particle_Base_SS.hpp"
#include "particles/SparkLook.hpp"

namespace varnel {

class Particle_SS_Spark : public Particle_Base_SS, public SparkLook {
 public:
  // Speeds in pixels per frame before the conversion; one not given is 0.
  Particle_SS_Spark(double x, double y, AppShell& app, std::optional<double> xSpeed = std::nullopt,
                    std::optional<double> ySpeed = std::nullopt);

  void init() override { initSpark(); }
  void update() override;
};

}  // namespace varnel
