/*
 * The constructor draws a random place, size and speed, and `init` converts the speed to the frame
 * rate. Each unpaused `update` then moves, grows and fades the puff before redrawing it.
 */
#include "particles/Particle_Dust.hpp"

#include "contract/GameShared.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

Particle_Dust::Particle_Dust(double px, double py, GameShared* g, World* w, double drift)
    : Particle_Base(px, py, g, w) {
  x += quorant::Random::uniform() * 0.5 - 0.25;
  y -= 1.0 / 3;
  scale = quorant::Random::uniform() * 5 + 0.5;
  // The draw alone gives about -1.07 to 0.93; a `drift` of 1 lowers the result by 0.1.
  xSpeed = -(quorant::Random::uniform() * 30 - 14) / 15 - drift / 10;
  ySpeed = -2 * quorant::Random::uniform() / 3;
  alpha = 1;
  construct();
}

quorant::Ref<Particle_Dust> Particle_Dust::create(GameShared& game, double px, double py, double drift) {
  if (!game.world || !game.particleEntity) return nullptr;
  // Construction registers the puff in its container, so a caller need not keep the returned
  // reference.
  return quorant::makeRef<Particle_Dust>(px, py, &game, game.world.get(), drift);
}

void Particle_Dust::init() {
  xSpeed = FrameRate::migrateSpeed(xSpeed);
  ySpeed = FrameRate::migrateSpeed(ySpeed);
  texture = Textures::getTexture("particle_dust");
}

void Particle_Dust::update() {
  if (!paused()) {
    scale += FrameRate::migrateSpeed(0.15);
    x += xSpeed / 30;
    y += ySpeed / 30;
    alpha -= FrameRate::migrateSpeed(0.02);
    if (alpha <= 0) {
      remove();
      return;
    }
  }
  // 0.095 is half of 0.19, which keeps the puff centred while it grows.
  resetMatrix().translate(-0.095, -0.095).scale2D(scale);
  writeFadingQuad(texture, 0.19, 0.19, alpha);
}

}  // namespace varnel
