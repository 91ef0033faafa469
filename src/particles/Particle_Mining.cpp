/*
 * Places and draws the fragment, while its motion, ageing and colour come from `MiningFragment`.
 */
#include "particles/Particle_Mining.hpp"

#include "quorant/Random.hpp"

namespace varnel {

Particle_Mining::Particle_Mining(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  x += quorant::Random::uniform() - 0.5;
  y += quorant::Random::uniform() - 0.5;
  construct();
}

void Particle_Mining::update() {
  if (!paused() && !move(x, y, 1.0 / 30)) {
    remove();
    return;
  }
  // Centres the 1/30 quad, then triples it to 0.1 block.
  resetMatrix().translate(-1.0 / 60, -1.0 / 60).scale2D(3);
  const std::array<double, 4> rgba = tint();
  writeQuad(texture, 1.0 / 30, 1.0 / 30, &rgba);
}

}  // namespace varnel
