// Where the hunt's item icons stand and how large they are: in a swaying row in the middle of the
// screen while the start sequence reveals them one by one (each with its sound, a little higher
// than the one before), then in the strip at the top, where a find rises a few pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quorant/Mathz.hpp"
#include "renderers/Item.hpp"
#include "src/scavenger/HuntViewFixture.hpp"

namespace {

using varnel::ScavengerManager;

class HuntLayout : public varnel_test::HuntViewFixture {};

TEST_F(HuntLayout, AfterTheSequenceTheIconsStandInTheStripAtFullSize) {
  start({"dt"});
  played();
  EXPECT_EQ(game->getScavengerItemPosition(0, true), 552 / 2);
  EXPECT_EQ(game->getScavengerItemPosition(0, false), 12);
  // Whatever the sequence's clocks still hold: a row of 28-pixel steps around the middle.
  start({"dt", "r", "st"});
  played();
  view().secondsSinceAnimationStart = 6;
  view().secondsUntilAnimationEnd = 1.5;
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(game->getScavengerItemScale(i), 1) << i;
    EXPECT_EQ(game->getScavengerItemPosition(i, true), 276 + (i - 1) * 28) << i;
  }
  EXPECT_TRUE(heard.empty());
  // A find rises from 12 to 7 between 1.5 and 2 seconds after it, along the smootherstep.
  const double rise[][2] = {{0, 12}, {1.5, 12}, {1.75, 9.5}, {2, 7}, {9, 7}};
  for (const auto& [t, y] : rise) EXPECT_DOUBLE_EQ(game->getScavengerItemPosition(1, false, t), y) << t;
}

TEST_F(HuntLayout, TheSequenceRevealsEachItemOnceWithItsRisingSound) {
  // Two known items and a secret one (which gets no icon).
  start({"dt", "r", ""});
  EXPECT_EQ(view().scavengerItems.size(), 2u);
  EXPECT_EQ(view().scavengerItems[1]->get_type(), "r");
  // Item i shows from 1.5 + 3i/n seconds on: at 2.6 s the first two, not the third.
  view().secondsSinceAnimationStart = 2.6;
  view().secondsUntilAnimationEnd = 7.4;
  EXPECT_EQ(game->getScavengerItemPosition(2, true), -100);
  EXPECT_EQ(game->getScavengerItemPosition(2, false), -100);
  EXPECT_TRUE(heard.empty()) << "no sound for an item not yet shown";
  const double x1 = game->getScavengerItemPosition(1, true);
  EXPECT_NEAR(x1, 0.5 * std::sin(1.3 + 3 * 2.6) + 276, 1e-9) << "the middle of a row 50 pixels apart";
  EXPECT_NEAR(game->getScavengerItemPosition(1, false), 2 * std::cos(2 * 2.6 + 2.3) + 207, 1e-9);
  game->getScavengerItemPosition(0, true);  // a lower index than one already heard: no sound
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].name.substr(0, heard[0].name.size() - 1), "scavengerStartItem_");
  EXPECT_NEAR(heard[0].speed, std::pow(1.05946, 1) - 0.1, 1e-12);
  EXPECT_EQ(heard[0].volume, 1);
  view().secondsSinceAnimationStart = 3.6;
  game->getScavengerItemPosition(2, true);
  game->getScavengerItemPosition(2, false);
  ASSERT_EQ(heard.size(), 2u) << "once, whatever is asked after";
  EXPECT_EQ(heard[1].name.substr(0, heard[1].name.size() - 1), "scavengerStartItemSecret_");
  EXPECT_NEAR(heard[1].speed, (std::pow(1.05946, 2) - 0.1) * 0.5, 1e-12);
}

TEST_F(HuntLayout, IconsGrowInTheMiddleAndShrinkBackAsTheyFlyUp) {
  start({"dt", "r"});
  auto at = [&](double since, double until) {
    view().secondsSinceAnimationStart = since;
    view().secondsUntilAnimationEnd = until;
  };
  struct Case {
    double since, until;
    int32_t index;
    double scale;
  };
  // Item 1 of 2 grows between 3 and 3.5 s; all stay large until two seconds before the end, then
  // item i shrinks while i/n + until falls from 2 to 1 (by the engine's curves of those names).
  const Case cases[] = {{3, 8, 1, 1},
                        {3.5, 8, 1, 1.625},
                        {3.25, 8, 1, 1 + 0.625 * std::pow(0.5, 3)},
                        {6, 2, 1, 1.625},
                        {6, 1.5, 0, 1.625 - 0.625 * 0.875},
                        {6, 1.25, 0, 1.625 - 0.625 * (1 - std::pow(0.25, 3))},
                        {6, 0.5, 1, 1},
                        {6, 1, 0, 1}};
  for (const Case& c : cases) {
    at(c.since, c.until);
    EXPECT_NEAR(game->getScavengerItemScale(c.index), c.scale, 1e-12) << c.since << " " << c.until << " " << c.index;
  }
  // Arrived: at until 0.5 item 1 (1/2 + 0.5 = 1) is at its place in the strip.
  at(9.5, 0.5);
  EXPECT_NEAR(game->getScavengerItemPosition(1, true), 276 + 14, 1e-9);
  EXPECT_NEAR(game->getScavengerItemPosition(1, false), 12, 1e-9);
}

}  // namespace
