/*
 * Set-up converts the rising speed and picks the picture; each later frame moves and fades the
 * particle.
 */
#include "particles/HeartLook.hpp"

#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

void HeartLook::initHeart() {
  // Converted in place: a second set-up would convert the result again.
  yqSpeed = FrameRate::migrateSpeed(yqSpeed);
  texture = Textures::getTexture("particle_heart");
}

void HeartLook::initGrow() {
  yqSpeed = FrameRate::migrateSpeed(yqSpeed);
  scale *= 0.7777777777777778;
  texture = Textures::getTexture("particle_grow");
}

bool HeartLook::rise(double& y, double perFrame) {
  y += yqSpeed * perFrame;
  alpha -= 0.25 / FrameRate::get();
  return alpha > 0;
}

}  // namespace varnel
