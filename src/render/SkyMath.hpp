// The arithmetic of the world's light and sky, kept apart from the drawing so that it can be
// checked by itself: the darkness level from time, weather, helmet, liquid and height; what the
// darkness does to the light overlay, the player's light and the vignette; the colours of the two
// sky gradients; where the sun and the moon stand; how bright and how turned the stars are; and
// which part of the tree strip shows.
#pragma once

#include <array>
#include <cstdint>

#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel::sky {

// What the darkness level depends on.
struct DarknessInput {
  int32_t sceneNum = 1;  // 1 overworld, 2 Nether, 3 End
  int32_t tim = 0;       // time of day, 0 to 99
  int32_t raining = 0;   // 0 clear, 1 rain, 2 thunder
  bool nightVision = false;
  bool waterBreathing = false;
  bool shadesCap = false;  // the head slot holds "ShadesCap"
  int32_t deepness = 0;    // liquid cells above the player's head
  double height = 0;       // the player's height in blocks above row 0
  int32_t worldHeight = 120;
};

// 0 full light to 0.9; the table is the darkness by time of day.
double darknessLevel(const std::array<double, 100>& timeDarkness, const DarknessInput& in);
// The light overlay's general darkness: 0.99 at 0.9, 0 from 0.075 down.
double overlayDarkness(double h);
// The player's own small light without night vision.
double playerLightAlpha(double h);
// The opacity of the vignette's corners.
double vignetteAlpha(double h);

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};
struct Gradient {
  Rgba top, bottom;
};

// The far sky: light blue over pale violet by day, deep blue at full darkness.
Gradient farGradient(double darkness);
// The near glow over it by the time of day a (0 to 1): orange at sunrise and sunset, black at
// night.
Gradient closeGradient(double a);

// Centre of the sun (offset 0.2544) or the moon (0.7514) on its arc, in scene pixels.
quorant::Point bodyPosition(double t, double offset, double sceneWidth);
constexpr double SUN_OFFSET = 0.2544;
constexpr double MOON_OFFSET = 0.7514;
double starsAlpha(double t);
// The stars' turn about the z axis.
double starsAngle(double t);

// The source region of the tree strip for the camera (blocks, y down).
quorant::Rectangle treesClip(double cameraX, double cameraY, double sceneWidth, double sceneHeight,
                             double imageWidth, int32_t worldHeight);

}  // namespace varnel::sky
