// A spark of the multiplayer game's dirt balls: thrown out of a point, it slows, flickers, blinks
// and ends (SparkLook); a tenth of a block across on the screen's pixel grid; frozen, still shown,
// while paused.
#pragma once

#include <optional>

#include "particles/Particle_Base.hpp"
#include "particles/SparkLook.hpp"

namespace varnel {

class Particle_Spark : public Particle_Base, public SparkLook {
 public:
  // Speeds in blocks per frame before the conversion; one not given is 0.
  Particle_Spark(double x, double y, std::optional<double> xSpeed, std::optional<double> ySpeed, GameShared* game,
                 World* world);

  void init() override { initSpark(); }
  void update() override;
};

}  // namespace varnel
