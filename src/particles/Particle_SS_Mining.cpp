/*
 * Shifts its start by up to half a pixel, registers, then moves by move() each frame until that
 * returns false.
 */
#include "particles/Particle_SS_Mining.hpp"

#include "quorant/Random.hpp"

namespace varnel {

Particle_SS_Mining::Particle_SS_Mining(double px, double py, AppShell& app) : Particle_Base_SS(px, py, app) {
  x += quorant::Random::uniform() - 0.5;
  y += quorant::Random::uniform() - 0.5;
  construct();
}

void Particle_SS_Mining::update() {
  if (!move(x, y, 1)) {
    remove();
    return;
  }
  // Half the unit square, so that the tripling grows it about its point.
  resetMatrix().translate(-0.5, -0.5).scale2D(3);
  const std::array<double, 4> rgba = tint();
  writeQuad(texture, 1, 1, &rgba);
}

}  // namespace varnel
