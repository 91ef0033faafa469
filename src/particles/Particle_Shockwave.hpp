// A ring of an explosion or a mob's action: invisible until it starts playing (one chance in
// twelve a frame), then it widens through its seven pictures, four frames each and three for the
// last, and ends; frozen, still shown, while paused.
#pragma once

#include <cstdint>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Shockwave : public Particle_Base {
 public:
  Particle_Shockwave(double x, double y, GameShared* game, World* world);

  // Counts up while playing; the ring ends at 32.
  int32_t frame = 3;
  bool playing = false;
  double scale = 1;
  quorant::Rectangle texture;

  void update() override;
};

}  // namespace varnel
