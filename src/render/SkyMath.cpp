/*
 * Turns time, height, weather and camera position into the numbers the sky is drawn with, keeping
 * no state between calls. One darkness level feeds the overlay, player light, vignette and far
 * gradient; the glow, sun, moon and stars follow a day fraction instead.
 */
#include "render/SkyMath.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::sky {

double darknessLevel(const std::array<double, 100>& timeDarkness, const DarknessInput& in) {
  if (in.sceneNum == 2) return 0.5;
  if (in.sceneNum == 3) return 0.42;
  double m = 0;
  if (!in.nightVision) {
    // A time outside the table counts as full light. Night's 0.7 gives 0.5 here, before rain;
    // night vision skips both.
    const double u = in.tim >= 0 && in.tim < 100 ? timeDarkness[static_cast<size_t>(in.tim)] : 0.0;
    m = std::max(0.0, u - 0.2) + in.raining * 25 / 100.0;
  }
  if (in.shadesCap) m += 0.1;
  const double k = in.waterBreathing ? 0.5 : 1.0;
  const double d = m + in.deepness * 3 * k / 100;
  const double e = in.height;
  const double c = std::min(d + 0.1, 0.85);
  if (in.worldHeight == 70) {
    if (e >= 50) return c;
    if (e <= 30) return 0.9;
    // Fades with height from 30 to 50: at 40 with d = 0 it gives 0.1 + 0.5 * 0.85 = 0.525.
    return std::min(d + 0.1 + (1 - (e - 30) / 20) * 0.85, 0.85);
  }
  if (e > 300) return 0.9;
  if (e > 270) return std::min(c + 0.8 * (e - 270) / 30, 0.9);
  if (e >= 90) return c;
  if (e <= 70) return 0.9;
  return std::min(d + 0.1 + (1 - (e - 70) / 20) * 0.85, 0.85);
}

double overlayDarkness(double h) { return std::max(0.0, (h - 0.9) * 1.2 + 0.99); }

double playerLightAlpha(double h) { return std::max(0.0, 2 * h - 1); }

double vignetteAlpha(double h) { return std::min(h + 0.5, 1.0) * 0.8; }

Gradient farGradient(double darkness) {
  const double d = darkness;
  const double b = 1 - d;
  auto mix = [&](double day, double night) { return (b * day + d * night) / 255; };
  return {{mix(83, 10), mix(164, 13), mix(222, 33), 1}, {mix(175, 23), mix(137, 27), mix(194, 53), 1}};
}

Gradient closeGradient(double a) {
  const Rgba clear{1, 1, 1, 0};
  // Each test relies on the earlier ones having failed. Between 0.057 and 0.373 the max holds the
  // glow at zero.
  if (a <= 0.057) return {clear, {1, 0.6, 0, 1 - a / 0.057}};
  if (a - 0.373 <= 0.028) return {clear, {1, 0.6, 0, std::max((a - 0.373) / 0.028, 0.0)}};
  if (a - 0.401 <= 0.026) return {clear, {1, 0.6, 0, 1 - (a - 0.401) / 0.026}};
  if (a - 0.427 <= 0.534) {
    const double g = std::min((a - 0.427) / 0.137, 1.0);
    return {{1 - g, 1 - g, 1 - g, g}, {1 - g, 0.6 * (1 - g), 0, g * 127 / 255}};
  }
  const double g = std::min((a - 0.961) / 0.039, 1.0);
  return {{g, g, g, 1 - g}, {g, 0.6 * g, 0, g + (1 - g) * 127 / 255}};
}

quorant::Point bodyPosition(double t, double offset, double sceneWidth) {
  const double v = t + offset;
  const double s = v - std::floor(v);
  // s = 0 puts the body at its lowest, y = 551; s near 0.456 at its highest, y = 69.
  const double angle = (1.5 - 2.193 * s) * std::numbers::pi;
  return {sceneWidth / 2 + 241 * std::cos(angle), 310 - 241 * std::sin(angle)};
}

// Full from 0.54 to 0.86, gone by 0.5 and 0.9.
double starsAlpha(double t) { return std::clamp(5 - std::abs((t - 0.7) / 0.04), 0.0, 1.0); }

double starsAngle(double t) {
  return std::numbers::pi / 2 - (std::numbers::pi / 2) * ((t - 0.5) / 0.4);
}

quorant::Rectangle treesClip(double cameraX, double cameraY, double sceneWidth, double sceneHeight,
                             double imageWidth, int32_t worldHeight) {
  const double p = sceneWidth / 2 - 30 * cameraX;
  // The fraction of p / 1500, so the strip repeats every 50 camera units; floor keeps it in 0 to 1
  // for negative p too.
  const double b = (p / 15 - std::floor(p / 1500) * 100) / 100;
  const auto g = static_cast<int32_t>(std::floor(imageWidth * b - imageWidth - 2));
  const double q = -30 * cameraY;
  const double i =
      worldHeight == 70 ? (q - sceneHeight / 2) / 3 - 430 : std::max((sceneHeight / 2 + q) / 3 - 1000, -170.0);
  const auto j = static_cast<int32_t>(std::floor(i));
  return quorant::Rectangle(-g, 132 - j, sceneWidth, sceneHeight);
}

}  // namespace varnel::sky
