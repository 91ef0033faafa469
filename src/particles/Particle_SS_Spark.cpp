/*
 * Hands speed, motion and blinking to SparkLook, and here only removes the ended spark or places
 * its quad.
 */
#include "particles/Particle_SS_Spark.hpp"

#include <numbers>

namespace varnel {

Particle_SS_Spark::Particle_SS_Spark(double px, double py, AppShell& app, std::optional<double> xs,
                                     std::optional<double> ys)
    : Particle_Base_SS(px, py, app) {
  start(xs, ys);
  construct();
}

void Particle_SS_Spark::update() {
  move(x, y);
  if (ended()) {
    remove();
    return;
  }
  // Off frames scale the quad to nothing, so the spark blinks without being removed.
  const double shown = pick() ? 1 : 0;
  resetMatrix().translate(-1.5, -1.5).scale2D(scale * 2 * shown).rotate2D(-rotation * std::numbers::pi / 180);
  writeQuad(texture, 3, 3);
}

}  // namespace varnel
