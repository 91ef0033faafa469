#include "particles/Particle_Smoke.hpp"


namespace varnel {

Particle_Smoke::Particle_Smoke(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  construct();
}

void Particle_Smoke::update() {
  if (!paused()) {
    y -= 0.35 / 30;
    if (!animate(12)) {
      remove();
      return;
    }
  }
  // No tint: the picture's own colours (and the pool's white for a quad a tinted one left).
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).rotate2D(rotation).scale2D(2 * scale);
  writeQuad(picture("particle_smoke_dark"), 1.0 / 6, 1.0 / 6);
}

}  // namespace varnel
