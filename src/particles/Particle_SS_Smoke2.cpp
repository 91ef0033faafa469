/*
 * Registers a puff, gives it its speeds, then each frame drifts it and steps its pictures until
 * animate() returns false.
 */
#include "particles/Particle_SS_Smoke2.hpp"

namespace varnel {

Particle_SS_Smoke2::Particle_SS_Smoke2(double px, double py, AppShell& app, std::optional<double> xs,
                                       std::optional<double> ys)
    : Particle_Base_SS(px, py, app) {
  construct();
  xSpeed = speedOr(xs);
  ySpeed = speedOr(ys);
}

void Particle_SS_Smoke2::update() {
  drift(x, y, xSpeed, ySpeed, 1);
  if (!animate(10)) {
    remove();
    return;
  }
  // Centres the 5 by 5 quad, which ends up 20 * scale pixels wide.
  resetMatrix().translate(-2.5, -2.5).rotate2D(rotation).scale2D(4 * scale);
  writeQuad(picture("particle_smoke"), 5, 5);
}

}  // namespace varnel
