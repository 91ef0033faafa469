// A fragment over the menu screens: the world fragment's look and motion in scene pixels (a
// square of 3 pixels), never paused. The main menu's chicken screens burst them from a clicked
// egg or chicken.
#pragma once

#include "particles/MiningFragment.hpp"
#include "particles/Particle_Base_SS.hpp"

namespace varnel {

class Particle_SS_Mining : public Particle_Base_SS, public MiningFragment {
 public:
  // Near (x, y) in pixels: each coordinate moved by a fresh draw in [-0.5, 0.5), then registered.
  Particle_SS_Mining(double x, double y, AppShell& app);

  void init() override { initLook(); }
  void update() override;
};

}  // namespace varnel
