#include "particles/HeartLook.hpp"

#include "app/Game.hpp"
#include "render/Textures.hpp"

namespace varnel {

void HeartLook::initHeart() {
  yqSpeed = Game::migrateSpeed(yqSpeed);
  texture = Textures::getTexture("particle_heart");
}

void HeartLook::initGrow() {
  yqSpeed = Game::migrateSpeed(yqSpeed);
  scale *= 0.7777777777777778;
  texture = Textures::getTexture("particle_grow");
}

bool HeartLook::rise(double& y, double perFrame) {
  y += yqSpeed * perFrame;
  alpha -= 0.25 / Game::get_fps();
  return alpha > 0;
}

}  // namespace varnel
