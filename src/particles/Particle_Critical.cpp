/*
 * Random starting values are drawn in the constructor, `init` converts the speeds to the frame
 * rate, and `update` damps, moves and fades the star. Pausing skips those steps but still redraws
 * it.
 */
#include "particles/Particle_Critical.hpp"

#include <cstdint>
#include <numbers>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

double r() { return quorant::Random::uniform(); }
// int(r x 5 - 2), cut toward zero.
double speedDraw() { return static_cast<double>(static_cast<int32_t>(r() * 5 - 2)); }

}  // namespace

Particle_Critical::Particle_Critical(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  xSpeed = speedDraw();
  ySpeed = speedDraw();
  rotation = r() * 90;
  scale = 0.6 + r() * 0.4;
  alpha = 1;
  x += r() - 0.5;
  y += r() - 0.5;
  // Comes last because `init` converts the speeds drawn above.
  construct();
}

void Particle_Critical::init() {
  xSpeed = FrameRate::migrateSpeed(xSpeed);
  ySpeed = FrameRate::migrateSpeed(ySpeed);
  texture = Textures::getTexture("particle_critical");
}

void Particle_Critical::update() {
  if (!paused()) {
    const double damping = FrameRate::migrateDampening(0.8);
    xSpeed *= damping;
    ySpeed *= damping;
    x += xSpeed / 30;
    y += ySpeed / 30;
    alpha -= 2.5 / FrameRate::get();
    if (alpha <= 0) {
      remove();
      return;
    }
  }
  // 1/12 is half the 1/6 quad, so the star scales and turns about its centre; it ends up 0.3 to
  // 0.5 block wide.
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).scale2D(scale * 3).rotate2D(-rotation * std::numbers::pi / 180);
  writeFadingQuad(texture, 1.0 / 6, 1.0 / 6, alpha);
}

}  // namespace varnel
