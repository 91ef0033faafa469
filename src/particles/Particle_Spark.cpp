/*
 * Starts the shared spark state before registering, then lets SparkLook move, end and blink it
 * while this class handles pausing and drawing.
 */
#include "particles/Particle_Spark.hpp"

#include <numbers>


namespace varnel {

Particle_Spark::Particle_Spark(double px, double py, std::optional<double> xs, std::optional<double> ys, GameShared* g,
                               World* w)
    : Particle_Base(px, py, g, w) {
  start(xs, ys);
  construct();
}

void Particle_Spark::update() {
  if (!paused()) move(x, y);
  // Tested after the move, so a spark that ends in this frame is not drawn again.
  if (ended()) {
    remove();
    return;
  }
  // A hidden spark keeps its quad, shrunk to a point.
  const double shown = pick() ? 1 : 0;
  resetMatrix().translate(-0.05, -0.05).scale2D(scale * 2 * shown).rotate2D(-rotation * std::numbers::pi / 180);
  writeQuad(texture, 0.1, 0.1);
}

}  // namespace varnel
