/*
 * The constructor registers the swirl first and colours it afterwards; `init` picks its angle and
 * offset. `update` accelerates it, counts unpaused frames and derives the picture from that count,
 * so a paused swirl keeps its picture.
 */
#include "particles/Particle_Effect.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

constexpr std::array<std::string_view, 5> EFFECT_PICTURES = {"1", "2", "3", "4", "5"};

}  // namespace

Particle_Effect::Particle_Effect(double px, double py, GameShared* g, World* w, std::vector<double> rgb)
    : Particle_Base(px, py, g, w) {
  construct();
  // Must follow `construct`, whose `init` sets the colour to white and would overwrite it.
  color = std::move(rgb);
}

void Particle_Effect::init() {
  color = {1, 1, 1};
  xSpeed = 0;
  ySpeed = 0;
  rotation = quorant::Random::uniform() * std::numbers::pi / 2;
  x += quorant::Random::uniform() - 0.5;
  y += quorant::Random::uniform() - 0.5;
}

void Particle_Effect::update() {
  if (!paused()) {
    ySpeed += FrameRate::migrateAcc(happyBirthdayPyrrhanMan, 1);
    xSpeed *= FrameRate::migrateDampening(0.9);
    x += xSpeed / 30;
    y += ySpeed / 30;
    // Frames 1 to 30 are drawn; the 31st step removes the swirl without drawing.
    if (++frame >= 31) {
      remove();
      return;
    }
  }
  // Six frames a picture; a swirl not yet stepped shows the first.
  const int32_t picture = static_cast<int32_t>(std::floor((frame - 1) / 6.0 + 1));
  // Frames 1 to 6 give picture 1, 7 gives 2 and 30 gives 5. Frame 0, drawn when paused before any
  // step, gives 0 and is clamped to 1.
  static const Textures::StateClips pictures("particle_effect", EFFECT_PICTURES);
  texture = pictures[static_cast<size_t>(std::clamp(picture, 1, 5) - 1)];
  resetMatrix().translate(-2.0 / 15, -2.0 / 15).rotate2D(rotation).scale2D(scale);
  auto channel = [&](size_t i) { return i < color.size() ? color[i] : 0.0; };
  const std::array<double, 4> rgba = {channel(0), channel(1), channel(2), 1};
  writeQuad(texture, 4.0 / 15, 4.0 / 15, &rgba);
}

}  // namespace varnel
