/*
 * The constructor draws place, size and speed and starts the sparkle fully transparent. `update`
 * drives its whole life through `alphaSpeed`, whose sign tells fading in from fading out; the
 * speed of movement stays constant.
 */
#include "particles/Particle_EnderSparkle.hpp"

#include <cstdint>
#include <numbers>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

double sparkleRoll() { return quorant::Random::uniform(); }
// int(r x 11 - 5), cut toward zero: -4 to 5, with 0 twice as likely.
double tenths() { return static_cast<double>(static_cast<int32_t>(sparkleRoll() * 11 - 5)); }

}  // namespace

Particle_EnderSparkle::Particle_EnderSparkle(double px, double py, GameShared* g, World* w)
    : Particle_Base(px, py, g, w) {
  x += sparkleRoll() - 0.5;
  y += sparkleRoll() - 0.5;
  rotation = sparkleRoll() * 360;
  scale = 0.1 + sparkleRoll() * 0.9;
  xSpeed = tenths() / 10;
  ySpeed = tenths() / 30;
  alpha = 0;
  alphaSpeed = 10;
  construct();
}

void Particle_EnderSparkle::init() {
  xSpeed = FrameRate::migrateSpeed(xSpeed);
  ySpeed = FrameRate::migrateSpeed(ySpeed);
  // Converted here for the fade in; the fade out's value is set later, so `update` converts it
  // itself.
  alphaSpeed = FrameRate::migrateSpeed(alphaSpeed);
  texture = Textures::getTexture("particle_ender");
}

void Particle_EnderSparkle::update() {
  if (!paused()) {
    x += xSpeed / 30;
    y += ySpeed / 30;
    // Tested before the step, so alpha can pass 1 for a frame, which `writeFadingQuad` caps.
    // Before conversion the steps are 0.1 in and 0.05 out.
    if (alpha >= 1 && alphaSpeed > 0) alphaSpeed = FrameRate::migrateSpeed(-5);
    alpha += alphaSpeed / 100;
    // Checked after the step, as alpha starts at 0 and would otherwise end the sparkle at once.
    if (alpha <= 0) {
      remove();
      return;
    }
  }
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).scale2D(scale * 1.5).rotate2D(-rotation * std::numbers::pi / 180);
  writeFadingQuad(texture, 1.0 / 6, 1.0 / 6, alpha);
}

}  // namespace varnel
