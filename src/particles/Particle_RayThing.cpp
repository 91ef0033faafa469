#include "particles/Particle_RayThing.hpp"

#include <algorithm>
#include <array>
#include <numbers>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

double rayRoll() { return quorant::Random::uniform(); }

}  // namespace

Particle_RayThing::Particle_RayThing(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  rS = (rayRoll() * 10 - 5) * 0.5;
  aA = rayRoll() * 20;
  aS = 5;
  alpha = 0.5 - aA;
  rotation = rayRoll() * 360;
  scale = (rayRoll() * 150 + 100) / 100;
  raysize = (rayRoll() * 40 + 20) / 100;
  construct();
}

void Particle_RayThing::init() {
  rS = FrameRate::migrateSpeed(rS);
  texture = Textures::getTexture("particle_raything");
}

void Particle_RayThing::update() {
  if (!paused()) {
    rotation += rS;
    alpha += FrameRate::migrateSpeed(aS / 100);
    if (aS == 5 && alpha > (100 - aA) / 100) aS = -3;
    if (aS == -3 && alpha <= 0) {
      remove();
      return;
    }
  }
  // Not yet faded in, the beam shows nothing: an empty quad spares drawing its large area.
  if (alpha <= 0) return writeEmptyQuad();
  resetMatrix().translate(-2.5, -5).scale(2 * scale * raysize, 2 * scale).rotate2D(-rotation * std::numbers::pi / 180);
  // The beam's picture fades out well inside its square: only the part that shows is drawn.
  const std::array<double, 4> white = {1, 1, 1, std::min(alpha, 1.0)};
  writeQuadPart(texture, opaquePart(texture), 5, 5, &white);
}

}  // namespace varnel
