/*
 * Registers a flame under a key made from its square, then each frame checks its torch before
 * choosing whether to show a picture.
 */
#include "particles/Particle_TorchTip.hpp"

#include <array>
#include <string_view>

#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

namespace {

constexpr std::array<std::string_view, 7> TORCH_PICTURES = {"1", "2", "3", "4", "5", "6", "7"};

}  // namespace

Particle_TorchTip::Particle_TorchTip(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  construct();
}

std::string Particle_TorchTip::keyAt(double x, double y) {
  // Floors rather than truncates: (4.7, -12.3) gives "particle,4,-13".
  return quorant::cat("particle,", CellCoords::floor(x), ",", CellCoords::floor(y));
}

std::string Particle_TorchTip::generateID() {
  id = keyAt(x, y);
  return id;
}

void Particle_TorchTip::update() {
  // Rows count opposite to y, hence -y. This comes before the tick and pause test, so a flame goes
  // with its torch even while hidden.
  if (world->getFG(x, -y) != "th") {
    remove();
    return;
  }
  // Shown on even ticks only; kept in use with nothing shown in between.
  if (world->tick % 2 != 0 || paused()) return writeEmptyQuad();
  const auto picture = static_cast<size_t>(quorant::Random::uniform() * 7);
  static const Textures::StateClips pictures("particle_torchtip", TORCH_PICTURES);
  // The draw gives 0 to 6; the clamp keeps the index inside the seven pictures.
  texture = pictures[picture < 7 ? picture : 6];
  resetMatrix().translate(-0.105, -0.095 * 3);
  writeQuad(texture, 0.21, 0.095 * 3);
}

}  // namespace varnel
