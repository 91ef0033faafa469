// The flickering flame on a torch: one per unit square (its key is the square's), standing on its
// point, a random one of seven pictures on every even world tick and hidden on odd ones and while
// paused; it goes with its torch.
#pragma once

#include <string>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_TorchTip : public Particle_Base {
 public:
  Particle_TorchTip(double x, double y, GameShared* game, World* world);

  quorant::Rectangle texture;

  // "particle," + floor(x) + "," + floor(y): a second flame in the same square is not registered.
  std::string generateID() override;
  // The one key of the tip of the torch at (x, y): its cell.
  static std::string keyAt(double x, double y);
  void update() override;
};

}  // namespace varnel
