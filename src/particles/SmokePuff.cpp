/*
 * Keeps the state of one smoke puff and advances it by random draws: initPuff sets it up, animate
 * steps the frame until it returns false, and picture turns the current frame into a texture.
 * Drift stands apart and works on positions and speeds that the caller holds.
 */
#include "particles/SmokePuff.hpp"

#include <array>
#include <cstdint>
#include <numbers>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace {

int32_t below(double times) { return static_cast<int32_t>(quorant::Random::uniform() * times); }

constexpr std::array<std::string_view, 6> FRAMES = {"0", "1", "2", "3", "4", "5"};

}  // namespace

double SmokePuff::quarterTurn() { return below(4) * std::numbers::pi * 0.5; }

void SmokePuff::initPuff(double* x) {
  rotation = quarterTurn();
  if (x) *x += (below(9) - 4) / 30.0;
  scale = quorant::Random::uniform() * 0.5 + 0.5;
}

bool SmokePuff::animate(int32_t oneIn) {
  // The draw runs from 0 to oneIn - 1 and hits on 1, so oneIn must be at least 2.
  if (below(oneIn) != 1) return true;
  if (frame >= 5) return false;
  rotation = quarterTurn();
  ++frame;
  return true;
}

const quorant::Rectangle& SmokePuff::picture(std::string_view name) {
  const size_t at = frame >= 1 && frame <= 5 ? static_cast<size_t>(frame) : 1;
  // The two smokes' pictures are looked up once; another name every time.
  static const Textures::StateClips light("particle_smoke", FRAMES), dark("particle_smoke_dark", FRAMES);
  const Textures::StateClips* known = name == "particle_smoke" ? &light : name == "particle_smoke_dark" ? &dark : nullptr;
  // The returned reference is to the member, so the next call changes what it shows.
  return texture = known ? (*known)[at] : Textures::getTexture(name, FRAMES[at]);
}

double SmokePuff::speedOr(std::optional<double> given) {
  return given ? *given : quorant::Random::uniform() * 16 - 8;
}

void SmokePuff::drift(double& x, double& y, double& xSpeed, double& ySpeed, double perFrame) {
  // The pull comes before the move and the damping after it, so this frame moves by the undamped
  // speed.
  ySpeed -= FrameRate::migrateAcc(0.2, 0.93);
  y += ySpeed * 0.5 * perFrame;
  x += xSpeed * 0.5 * perFrame;
  const double damping = FrameRate::migrateDampening(0.93);
  xSpeed *= damping;
  ySpeed *= damping;
}

}  // namespace varnel
