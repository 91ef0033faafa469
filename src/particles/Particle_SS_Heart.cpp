/*
 * Scatters the start and draws a size and rising speed, then moves by rise() each frame until that
 * reports the end.
 */
#include "particles/Particle_SS_Heart.hpp"

#include "quorant/Random.hpp"

namespace varnel {

// Leaves construct() to the final class: a virtual call made from here could not reach a derived
// init().
Particle_SS_Heart::Particle_SS_Heart(double px, double py, AppShell& app, Unregistered)
    : Particle_Base_SS(px, py, app) {
  const double dx = quorant::Random::uniform() * 20 - 10;
  const double dy = quorant::Random::uniform() * 10 - 5;
  scale = quorant::Random::uniform() * 0.5 + 1;
  // From -0.9 up to -0.2; y grows downward, so negative values rise.
  yqSpeed = -(quorant::Random::uniform() * 7 + 2) / 10;
  x += dx;
  y += dy;
}

Particle_SS_Heart::Particle_SS_Heart(double px, double py, AppShell& app)
    : Particle_SS_Heart(px, py, app, Unregistered{}) {
  construct();
}

void Particle_SS_Heart::update() {
  if (!rise(y, 1)) {
    remove();
    return;
  }
  resetMatrix().translate(-4.5, -4.5).scale2D(scale);
  writeFadingQuad(texture, 9, 9, alpha);
}

}  // namespace varnel
