/*
 * Both constructors share the random starting values, but only the public one registers; `update`
 * leaves rising and fading to `rise`.
 */
#include "particles/Particle_Heart.hpp"

#include "quorant/Random.hpp"

namespace varnel {

Particle_Heart::Particle_Heart(double px, double py, GameShared* g, World* w, Unregistered)
    : Particle_Base(px, py, g, w) {
  const double dx = quorant::Random::uniform() - 0.5;
  const double dy = quorant::Random::uniform() * 2 / 3 - 1.0 / 3;
  scale = quorant::Random::uniform() * 0.5 + 1;
  yqSpeed = -(quorant::Random::uniform() * 8 + 1) / 10;
  x += dx;
  y += dy;
}

Particle_Heart::Particle_Heart(double px, double py, GameShared* g, World* w)
    : Particle_Heart(px, py, g, w, Unregistered{}) {
  construct();
}

void Particle_Heart::update() {
  // While paused, `rise` is not called at all, so the heart neither moves nor ages; a false result
  // ends it.
  if (!paused() && !rise(y, 1.0 / 30)) {
    remove();
    return;
  }
  resetMatrix().translate(-0.15, -0.15).scale2D(scale);
  writeFadingQuad(texture, 0.3, 0.3, alpha);
}

}  // namespace varnel
