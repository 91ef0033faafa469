// The arithmetic of light and sky: darkness by time, weather, helmet, liquid and height; what it
// does to the overlay, the player's light and the vignette; the two sky gradients; the sun's and
// the moon's arc; the stars' opacity; and the tree strip's source region.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/Game.hpp"
#include "render/SkyMath.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using namespace varnel::sky;

// The world screen's own table of darkness by time of day.
std::array<double, 100> dayTable() {
  varnel_test::FakeWorld rules;
  varnel::Game game(rules);
  return game.sky.timeDarkness;
}

DarknessInput at(int tim, double height = 150) {
  DarknessInput in;
  in.tim = tim;
  in.height = height;
  return in;
}

TEST(SkyMath, DarknessWorkedValues) {
  const auto table = dayTable();
  struct Row {
    const char* what;
    DarknessInput in;
    double h, overlay, player, vignette;
  };
  DarknessInput thunderNight = at(70);
  thunderNight.raining = 2;
  DarknessInput nether = at(70, 10);
  nether.sceneNum = 2;
  nether.raining = 2;
  nether.deepness = 20;
  DarknessInput end = at(10);
  end.sceneNum = 3;
  const Row rows[] = {
      {"day", at(20), 0.1, 0.03, 0, 0.48},
      {"night", at(70), 0.6, 0.63, 0.2, 0.8},
      {"night in thunder", thunderNight, 0.85, 0.93, 0.7, 0.8},
      {"Nether, whatever else", nether, 0.5, 0.51, 0, 0.8},
      {"End", end, 0.42, 0.414, 0, 0.736},
      {"at height 70", at(20, 70), 0.9, 0.99, 0.8, 0.8},
  };
  for (const Row& r : rows) {
    const double h = darknessLevel(table, r.in);
    EXPECT_NEAR(h, r.h, 1e-9) << r.what;
    EXPECT_NEAR(overlayDarkness(h), r.overlay, 1e-9) << r.what;
    EXPECT_NEAR(playerLightAlpha(h), r.player, 1e-9) << r.what;
    EXPECT_NEAR(vignetteAlpha(h), r.vignette, 1e-9) << r.what;
  }
}

TEST(SkyMath, DarknessByTimeWeatherHelmetLiquidAndHeight) {
  const auto table = dayTable();
  struct Row {
    const char* what;
    DarknessInput in;
    double h;
  };
  auto with = [](DarknessInput in, auto change) {
    change(in);
    return in;
  };
  const Row rows[] = {
      {"sunrise, tim 0", at(0), 0.2},
      {"day in rain", with(at(20), [](auto& i) { i.raining = 1; }), 0.35},
      {"night vision in a thundery night",
       with(at(70), [](auto& i) {
         i.raining = 2;
         i.nightVision = true;
       }),
       0.1},
      {"shades cap by day", with(at(20), [](auto& i) { i.shadesCap = true; }), 0.2},
      {"height 80", at(20, 80), 0.525},
      {"height 90", at(20, 90), 0.1},
      {"height 285", at(20, 285), 0.5},
      {"height 300", at(20, 300), 0.9},
      {"height 301", at(20, 301), 0.9},
      {"world of height 70 at height 40", with(at(20, 40), [](auto& i) { i.worldHeight = 70; }), 0.525},
      {"world of height 70 at height 50", with(at(20, 50), [](auto& i) { i.worldHeight = 70; }), 0.1},
      {"world of height 70 at height 30", with(at(20, 30), [](auto& i) { i.worldHeight = 70; }), 0.9},
      {"ten cells deep", with(at(20), [](auto& i) { i.deepness = 10; }), 0.4},
      {"ten cells deep, water breathing",
       with(at(20), [](auto& i) {
         i.deepness = 10;
         i.waterBreathing = true;
       }),
       0.25},
      {"time outside the table", at(140), 0.1},
      {"negative time", at(-3), 0.1},
  };
  for (const Row& r : rows) EXPECT_NEAR(darknessLevel(table, r.in), r.h, 1e-9) << r.what;
  EXPECT_DOUBLE_EQ(overlayDarkness(0.075), 0);
  EXPECT_DOUBLE_EQ(overlayDarkness(0), 0);
}

TEST(SkyMath, FarGradientFollowsTheDarkness) {
  const Gradient day = farGradient(0);
  EXPECT_DOUBLE_EQ(day.top.r, 83 / 255.0);
  EXPECT_DOUBLE_EQ(day.top.g, 164 / 255.0);
  EXPECT_DOUBLE_EQ(day.top.b, 222 / 255.0);
  EXPECT_DOUBLE_EQ(day.bottom.b, 194 / 255.0);
  const Gradient dark = farGradient(1);
  EXPECT_DOUBLE_EQ(dark.top.r, 10 / 255.0);
  EXPECT_DOUBLE_EQ(dark.bottom.g, 27 / 255.0);
  EXPECT_DOUBLE_EQ(dark.top.a, 1);
  EXPECT_DOUBLE_EQ(farGradient(0.5).bottom.r, (175 + 23) / 2.0 / 255);
}

TEST(SkyMath, CloseGradientRows) {
  struct Row {
    double a;
    Rgba top, bottom;
  };
  const double half = 127 / 255.0;
  const double g = 0.073 / 0.137;
  const Row rows[] = {
      {0, {1, 1, 1, 0}, {1, 0.6, 0, 1}},
      {0.0285, {1, 1, 1, 0}, {1, 0.6, 0, 0.5}},
      {0.2, {1, 1, 1, 0}, {1, 0.6, 0, 0}},
      {0.38, {1, 1, 1, 0}, {1, 0.6, 0, 0.25}},
      {0.414, {1, 1, 1, 0}, {1, 0.6, 0, 0.5}},
      {0.5, {1 - g, 1 - g, 1 - g, g}, {1 - g, 0.6 * (1 - g), 0, g * half}},
      {0.7, {0, 0, 0, 1}, {0, 0, 0, half}},
      {0.9805, {0.5, 0.5, 0.5, 0.5}, {0.5, 0.3, 0, 0.5 + 0.5 * half}},
      {0.99999, {1, 1, 1, 0}, {1, 0.6, 0, 1}},
  };
  for (const Row& r : rows) {
    const Gradient c = closeGradient(r.a);
    const double tol = r.a == 0.99999 ? 1e-3 : 1e-9;
    EXPECT_NEAR(c.top.r, r.top.r, tol) << r.a;
    EXPECT_NEAR(c.top.a, r.top.a, tol) << r.a;
    EXPECT_NEAR(c.bottom.r, r.bottom.r, tol) << r.a;
    EXPECT_NEAR(c.bottom.g, r.bottom.g, tol) << r.a;
    EXPECT_NEAR(c.bottom.b, r.bottom.b, tol) << r.a;
    EXPECT_NEAR(c.bottom.a, r.bottom.a, tol) << r.a;
  }
  EXPECT_NEAR(closeGradient(0.5).top.r, 0.467, 5e-4);
  EXPECT_NEAR(closeGradient(0.5).top.a, 0.533, 5e-4);
}

TEST(SkyMath, SunAndMoonOnTheirArc) {
  struct Row {
    double t, offset, x, y;
  };
  const Row rows[] = {
      {0, SUN_OFFSET, 276 - 237.0, 266.4},   // low on the left at sunrise
      {0.2016, SUN_OFFSET, 276, 69},         // highest
      {0.5, MOON_OFFSET, 38.1, 271.3},       // the moon rises on the left
      {0.5, SUN_OFFSET, 489.2, 422.4},       // while the sun sets below the right edge
      {0.7046, MOON_OFFSET, 276, 69},        // the moon at its highest
  };
  for (const Row& r : rows) {
    const quorant::Point p = bodyPosition(r.t, r.offset, 552);
    EXPECT_NEAR(p.x, r.x, 0.6) << r.t;
    EXPECT_NEAR(p.y, r.y, 0.6) << r.t;
  }
}

TEST(SkyMath, StarsFadeInAtNightAndTurn) {
  const std::array<std::array<double, 2>, 7> rows{
      {{0.5, 0}, {0.52, 0.5}, {0.54, 1}, {0.7, 1}, {0.86, 1}, {0.88, 0.5}, {0.9, 0}}};
  for (const auto& r : rows) EXPECT_NEAR(starsAlpha(r[0]), r[1], 1e-9) << r[0];
  EXPECT_DOUBLE_EQ(starsAlpha(0.2), 0);
  EXPECT_NEAR(starsAngle(0.5) - starsAngle(0.9), M_PI / 2, 1e-12);
}

TEST(SkyMath, TreeStripMovesOneImageWidthPerFiftyBlocks) {
  // (Camera places whose fractions are exact in binary: elsewhere the rounding of the fraction
  // can move the strip by a pixel.)
  const quorant::Rectangle a = treesClip(-2.5, -80, 600, 414, 500, 120);
  const quorant::Rectangle b = treesClip(47.5, -80, 600, 414, 500, 120);
  EXPECT_DOUBLE_EQ(a.get_width(), 600);
  EXPECT_DOUBLE_EQ(a.get_height(), 414);
  // Seamless through the wrap: the same place in the image, one width on.
  EXPECT_DOUBLE_EQ(std::fmod(std::fmod(b.x - a.x, 500) + 500, 500), 0);
  EXPECT_DOUBLE_EQ(a.y, b.y);
  // It rises and sinks at a third of the camera's speed, and is clamped low down.
  const quorant::Rectangle high = treesClip(100, -110, 552, 414, 500, 120);
  const quorant::Rectangle higher = treesClip(100, -111, 552, 414, 500, 120);
  EXPECT_DOUBLE_EQ(high.y - higher.y, 10);
  EXPECT_DOUBLE_EQ(treesClip(100, -20, 552, 414, 500, 120).y, 132 + 170);
  EXPECT_DOUBLE_EQ(treesClip(100, -40, 552, 414, 500, 120).y, 132 + 170);
  // Worlds of height 70 have their own band.
  EXPECT_DOUBLE_EQ(treesClip(100, -40, 552, 414, 500, 70).y, 132 - std::floor((1200 - 207) / 3.0 - 430));
}

}  // namespace
