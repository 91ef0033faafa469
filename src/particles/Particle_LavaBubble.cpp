/*
 * Launches the blob upward with a random sideways speed, then lets `update` pull it down, damp the
 * sideways motion and fade it until alpha reaches 0.
 */
#include "particles/Particle_LavaBubble.hpp"


#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

Particle_LavaBubble::Particle_LavaBubble(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  alpha = 1;
  x += quorant::Random::uniform() - 0.5;
  ySpeed = -5;
  // Gives -5 up to 5, so the sideways speed is at most as large as the upward one.
  xSpeed = (quorant::Random::uniform() * 4 - 2) * 5 * 0.5;
  construct();
}

void Particle_LavaBubble::init() {
  xSpeed = FrameRate::migrateSpeed(xSpeed);
  // Converts the starting speed once; the acceleration in `update` is converted separately.
  ySpeed = FrameRate::migrateSpeed(ySpeed);
  texture = Textures::getTexture("particle_lava_bubble");
}

void Particle_LavaBubble::update() {
  if (!paused()) {
    ySpeed += FrameRate::migrateAcc(1, 1);
    xSpeed *= FrameRate::migrateDampening(0.95);
    x += xSpeed / 30;
    y += ySpeed / 30;
    alpha -= FrameRate::migrateSpeed(0.1);
    if (alpha <= 0) {
      remove();
      return;
    }
  }
  resetMatrix().translate(-13.0 / 150, -13.0 / 150);
  writeFadingQuad(texture, 13.0 / 75, 13.0 / 75, alpha);
}

}  // namespace varnel
