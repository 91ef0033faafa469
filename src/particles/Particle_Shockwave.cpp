#include "particles/Particle_Shockwave.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace {

constexpr std::array<std::string_view, 8> SHOCKWAVE_PICTURES = {"1", "1", "2", "3", "4", "5", "6", "7"};

}  // namespace

Particle_Shockwave::Particle_Shockwave(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  construct();
}

void Particle_Shockwave::update() {
  if (!paused()) {
    if (!playing && static_cast<int32_t>(quorant::Random::uniform() * 12) == 0) playing = true;
    if (playing) ++frame;
    if (frame >= 32) {
      remove();
      return;
    }
  }
  // Picture 0 (waiting, and the first playing frame) draws the ring at no size.
  const int32_t picture = static_cast<int32_t>(std::floor((frame - 1) * 0.25));
  const size_t at = picture >= 0 && picture < 8 ? static_cast<size_t>(picture) : 0;
  static const Textures::StateClips pictures("particle_shockwave", SHOCKWAVE_PICTURES);
  texture = pictures[at];
  resetMatrix().translate(-8.0 / 15, -8.0 / 15).scale2D(at == 0 ? 0 : scale * 2);
  // The small rings sit in the middle of an empty square: only the part that shows is drawn.
  writeQuadPart(texture, opaquePart(texture), 16.0 / 15, 16.0 / 15);
}

}  // namespace varnel
