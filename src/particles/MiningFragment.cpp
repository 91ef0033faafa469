/*
 * Set-up turns the flags and two random draws into a colour, starting speeds, gravity and fade,
 * which the frame step then uses up until the fragment is invisible.
 */
#include "particles/MiningFragment.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

void MiningFragment::initLook() {
  const double r1 = quorant::Random::uniform();
  const double r2 = quorant::Random::uniform();
  // The cast drops the fraction: a draw r1 of 0.37 gives 3 - 4 = -1 for narrow and 7 - 9 = -2 for
  // wide.
  auto whole = [](double v) { return static_cast<double>(static_cast<int32_t>(v)); };
  // The horizontal draws are not symmetric: -4 to 5, or -9 to 10.
  const double narrow = whole(r1 * 10) - 4;
  const double wide = whole(r1 * 20) - 9;
  struct Look {
    uint32_t argb;
    double xSpeed, ySpeed, g, alph;
  };
  std::optional<Look> look;
  if (portal)
    look = Look{0xFFCC00FF, narrow, -5, -0.5, 9};
  else if (snowball)
    look = Look{0xFFFFFFFF, narrow, whole(r2 * 10) - 4, 0.5, 7};
  else if (chicken)
    look = Look{0xFF990000, narrow, whole(r2 * 10) - 4, -0.5, 3};
  else if (mycelium)
    look = Look{0xFF443355, 0, -0.2, 0, 1};
  else if (slime)
    look = Look{0xFF00FF00, wide, -4 - whole(r2 * 5), 0.5, 5};
  else if (magmacube)
    look = Look{0xFFFF0000, wide, -4 - whole(r2 * 5), 0.5, 5};
  if (look) {
    color = quorant::Color(look->argb);
  } else {
    // White is only the fallback, so a spawner's colour survives a repeated set-up.
    if (!color) color = quorant::Color(0xFFFFFFFF);
    look = Look{0, narrow, -whole(r2 * 5), 0.5, 5};
  }
  // Speeds come from the fresh look, not from the fields, so running the set-up again never
  // converts a speed twice.
  xSpeed = FrameRate::migrateSpeed(look->xSpeed);
  ySpeed = FrameRate::migrateSpeed(look->ySpeed);
  g = look->g;
  alph = look->alph;
  texture = Textures::getTexture("particle_square");
}

bool MiningFragment::move(double& x, double& y, double perFrame) {
  ySpeed += FrameRate::migrateAcc(g, 1);
  xSpeed *= FrameRate::migrateDampening(0.8);
  x += xSpeed * perFrame;
  y += ySpeed * perFrame;
  // With alph 5 this takes 0.025 a frame, so an alpha of 1 lasts about 40 frames.
  alpha -= (alph / 100) * 0.5;
  return alpha > 0;
}

std::array<double, 4> MiningFragment::tint() const {
  const quorant::Color c = color.value_or(quorant::Color(0xFFFFFFFF));
  return {c.get_r() / 255.0, c.get_g() / 255.0, c.get_b() / 255.0, std::min(alpha, 1.0)};
}

}  // namespace varnel
