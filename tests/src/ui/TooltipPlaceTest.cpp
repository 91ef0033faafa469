// The rule that keeps a tooltip box inside the window: a box cut at the top or the bottom goes to
// the other side of the pointer's row when it fits there, then moves in as far as it must.
#include <gtest/gtest.h>

#include <optional>

#include "quorant/Point.hpp"
#include "ui/TooltipPlace.hpp"

namespace {

using quorant::Point;

TEST(TooltipPlace, ABoxLeavingTheWindowFlipsOverThePointerOrMovesIn) {
  const Point area(552, 414);
  struct Case {
    const char* what;
    Point at, size;
    std::optional<double> pointerY;
    Point placed;
  } cases[] = {
      {"inside: where its rule put it", {100, 50}, {80, 30}, 80, {100, 50}},
      {"cut at the left edge", {-120, 50}, {200, 30}, 80, {0, 50}},
      {"cut at the right edge", {500, 50}, {80, 30}, 80, {472, 50}},
      {"above the pointer, cut at the top: below it", {100, -10}, {80, 40}, 30, {100, 30}},
      {"below the pointer, cut at the bottom: above it", {100, 400}, {80, 40}, 400, {100, 360}},
      {"no room on the other side either: moved in", {100, -10}, {80, 400}, 390, {100, 0}},
      {"without a pointer: moved in", {100, -10}, {80, 40}, std::nullopt, {100, 0}},
      {"wider than the window: from its left edge", {-300, 50}, {600, 30}, 80, {0, 50}},
      {"in a corner: both ways", {-40, 390}, {80, 40}, 390, {0, 350}},
  };
  for (const Case& c : cases) {
    const Point p = varnel::tooltip_place::inside(c.at, c.size, area, c.pointerY);
    EXPECT_EQ(p.x, c.placed.x) << c.what;
    EXPECT_EQ(p.y, c.placed.y) << c.what;
  }
}

}  // namespace
