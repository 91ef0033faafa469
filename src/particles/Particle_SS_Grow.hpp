// A growth sparkle of the menus and the multiplayer HUD: a screen heart of seven ninths the size
// with the sparkle picture.
#pragma once

#include "particles/Particle_SS_Heart.hpp"

namespace varnel {

class Particle_SS_Grow : public Particle_SS_Heart {
 public:
  Particle_SS_Grow(double x, double y, AppShell& app);

  void init() override { initGrow(); }
};

}  // namespace varnel
