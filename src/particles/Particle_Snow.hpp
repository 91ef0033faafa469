// A snowflake of the weather step over a snow region: it fades in, spins and falls straight down,
// and where a solid block or a liquid stops it it may freeze water, turn lava and acid into
// obsidian, lay a snow layer, or fill a one-wide gap with a snow block. It lives at most ten
// seconds of unpaused frames.
#pragma once

#include <cstdint>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Snow : public Particle_Base {
 public:
  Particle_Snow(double x, double y, GameShared* game, World* world);

  // The column, fixed at birth: a flake never drifts.
  int32_t bX = 0;
  // Spin rate, and which of the nine pictures (1 to 9).
  double rot = 0;
  int32_t frame = 1;
  double alpha = 0;
  // Degrees.
  double rotation = 0;
  double scale = 1.5;
  // Fall speed in thirtieths of a block per frame, before the speed conversion.
  double speed = 3;
  // Frames left.
  int32_t life = 0;
  quorant::Rectangle texture;

  void update() override;

 private:
  void land(int32_t row);
};

}  // namespace varnel
