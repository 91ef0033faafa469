/*
 * Registers a puff, then sets its speeds; each unpaused frame drifts it and steps its pictures,
 * and a paused one only redraws it.
 */
#include "particles/Particle_Smoke2.hpp"


namespace varnel {

Particle_Smoke2::Particle_Smoke2(double px, double py, GameShared* g, World* w, std::optional<double> xs,
                                 std::optional<double> ys)
    : Particle_Base(px, py, g, w) {
  construct();
  xSpeed = speedOr(xs);
  ySpeed = speedOr(ys);
}

void Particle_Smoke2::update() {
  if (!paused()) {
    drift(x, y, xSpeed, ySpeed, 1.0 / 30);
    if (!animate(10)) {
      remove();
      return;
    }
  }
  // At a scale of 1 the sixth of a block becomes 4/6, two thirds of a block.
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).rotate2D(rotation).scale2D(4 * scale);
  writeQuad(picture("particle_smoke"), 1.0 / 6, 1.0 / 6);
}

}  // namespace varnel
