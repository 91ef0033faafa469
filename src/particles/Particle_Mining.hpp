// A fragment in the world: chips of a block being mined (in its colour), egg and snowball bits,
// portal sparkles, slime and magma cube splashes, mycelium spores, coloured bursts. A square of
// 0.1 block that flies, falls or floats and fades out; frozen while the game is paused.
#pragma once

#include "particles/MiningFragment.hpp"
#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Mining : public Particle_Base, public MiningFragment {
 public:
  // Near (x, y): each coordinate moved by a fresh draw in [-0.5, 0.5), then registered.
  Particle_Mining(double x, double y, GameShared* game, World* world);

  void init() override { initLook(); }
  void update() override;
};

}  // namespace varnel
