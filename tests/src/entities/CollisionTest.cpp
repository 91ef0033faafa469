// The solid part of each cell as moving things meet it: shapes, fence posts and liquids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "entities/MobTick.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel_test::key;

class CollisionTest : public varnel_test::RulesTest {
 protected:
  // Probes one point of cell (c, r) at (fx, fy) inside it (0 at its left and bottom edges).
  bool solidAt(int32_t c, int32_t r, double fx, double fy, bool fenceTops = true, bool hit = true,
               bool liquids = false) {
    return game.collision(c + fx, -(r + fy), 0, 0, 1, fenceTops, hit, liquids);
  }
  // A row of kinds from column 0 on row 0 ("" leaves air).
  void row(std::vector<const char*> kinds) {
    world.grid.clear();
    for (size_t i = 0; i < kinds.size(); ++i)
      if (*kinds[i]) world.put(static_cast<int32_t>(i), 0, kinds[i]);
  }
};

TEST_F(CollisionTest, ShapesByState) {
  struct Case {
    const char* kind;
    Dyn state;
    double fx, fy;
    bool solid;
  };
  const std::vector<Case> cases{
      {"r", Dyn(), 0.1, 0.9, true},
      {"halfcs", Dyn(), 0.5, 0.25, true},  // a lower slab
      {"halfcs", Dyn(), 0.5, 0.75, false},
      {"halfcs", Dyn(), 0.5, 0.5, false},   // the middle line belongs to neither half
      {"halfcs", Dyn(2), 0.5, 0.75, true},  // an upper slab
      {"halfcs", Dyn(2), 0.5, 0.5, false},
      {"staircs", Dyn(), 0.75, 0.75, true},  // no state rises to the right
      {"staircs", Dyn(), 0.25, 0.75, false},
      {"staircs", Dyn(), 0.5, 0.75, false},  // at fx 0.5 only fy decides
      {"staircs", Dyn(), 0.5, 0.25, true},
      {"staircs", Dyn(2), 0.25, 0.75, true},
      {"staircs", Dyn(3), 0.25, 0.25, false},
      {"staircs", Dyn(3), 0.75, 0.25, true},
      {"staircs", Dyn(4), 0.25, 0.25, true},
      {"staircs", Dyn(4), 0.75, 0.25, false},
      {"lp", Dyn(), 0.5, 0.25, true},  // a lily pad blocks its lower half
      {"lp", Dyn(), 0.5, 0.75, false},
      {"th", Dyn(), 0.5, 0.5, false},
      {"chest", Dyn(), 0.5, 0.5, false},  // walked through
  };
  for (const Case& c : cases) {
    world.grid.clear();
    world.put(2, 3, c.kind);
    world.states.clear();
    if (!c.state.isNull()) world.setState(2, 3, c.state);
    EXPECT_EQ(solidAt(2, 3, c.fx, c.fy), c.solid)
        << c.kind << " " << c.state.toString() << " at " << c.fx << "," << c.fy;
  }
  // Without the hit flag the walk-through test decides: a lily pad lets things pass, a chest stops them.
  world.grid.clear();
  world.put(2, 3, "lp");
  EXPECT_FALSE(solidAt(2, 3, 0.5, 0.25, true, false));
  world.put(2, 3, "chest");
  EXPECT_TRUE(solidAt(2, 3, 0.5, 0.5, true, false));
}

TEST_F(CollisionTest, FencePostsAndTops) {
  struct Case {
    std::vector<const char*> row;  // row 0 from column 0
    int32_t column, r;             // where to probe, in the middle third unless fx says otherwise
    double fx;
    bool fenceTops, hit;
    bool solid;
  };
  const std::vector<Case> cases{
      {{"", "fnc", ""}, 1, 0, 0.5, true, true, true},   // a lone fence is a post
      {{"", "fnc", ""}, 1, 0, 0.2, true, true, false},  // only its middle third
      {{"", "fnc", ""}, 1, 1, 0.5, true, true, true},   // its top reaches into the cell above
      {{"", "fnc", ""}, 1, 2, 0.5, true, true, true},   // and, through air, one more
      {{"", "fnc", ""}, 1, 3, 0.5, true, true, false},
      {{"", "fnc", ""}, 1, 1, 0.5, false, true, false},               // no tops without the flag
      {{"", "fnc", "fnc", "fnc", ""}, 2, 0, 0.5, true, true, false},  // the middle of a line
      {{"", "fnc", "fnc", "fnc", ""}, 1, 0, 0.5, true, true, true},   // its ends
      {{"", "fnc", "fnc", "fnc", ""}, 3, 0, 0.5, true, true, true},
      {{"r", "fnc", "r"}, 1, 0, 0.5, true, true, false},       // held between two solid blocks
      {{"", "fnc", "fncg", ""}, 1, 0, 0.5, true, true, true},  // the gate joins; the left side is open
      {{"nfnc", "fnc", "r"}, 1, 0, 0.5, true, true, true},     // another family is an open side
      {{"", "ibar", ""}, 1, 0, 0.5, true, true, true},
      {{"ibar", "ibar", "ibar"}, 1, 0, 0.5, true, true, false},
      {{"", "fnc", ""}, 1, 0, 0.1, true, false, true},  // without the hit flag a fence is a full block
      {{"", "fnc", ""}, 1, 1, 0.5, true, false, true},  // and its top stays
  };
  for (const Case& c : cases) {
    row(c.row);
    std::string label;
    for (const char* k : c.row) label += std::string(*k ? k : "air") + " ";
    EXPECT_EQ(solidAt(c.column, c.r, c.fx, 0.5, c.fenceTops, c.hit), c.solid)
        << label << "at column " << c.column << " row " << c.r << " fx " << c.fx;
  }
}

TEST_F(CollisionTest, GatesCloseTheirPost) {
  row({"", "fncg", ""});
  EXPECT_TRUE(solidAt(1, 0, 0.5, 0.5)) << "a gate without a state is closed";
  EXPECT_TRUE(solidAt(1, 1, 0.5, 0.5));
  world.setState(1, 0, Dyn(true));
  EXPECT_FALSE(solidAt(1, 0, 0.5, 0.5)) << "an open gate lets things through";
  EXPECT_FALSE(solidAt(1, 1, 0.5, 0.5));
}

TEST_F(CollisionTest, LiquidsAndSampling) {
  row({"wr", "la", "sw", "r"});
  EXPECT_FALSE(solidAt(0, 0, 0.5, 0.5));
  EXPECT_TRUE(solidAt(0, 0, 0.5, 0.5, true, true, true)) << "liquids count with the liquid flag";
  EXPECT_TRUE(game.collisionWithLiquid(0.5, -0.5, 0, 0, 1));
  EXPECT_TRUE(game.collisionWithLiquid(0.5, -0.5, 0, 0, 1, true));
  EXPECT_FALSE(game.collisionWithLiquid(1.5, -0.5, 0, 0, 1, true)) << "lava is no water";
  EXPECT_TRUE(game.collisionWithLiquid(2.5, -0.5, 0, 0, 1, true)) << "seaweed counts as water";
  EXPECT_FALSE(game.collisionWithLiquid(3.5, -0.5, 0, 0, 1));

  // A rectangle is sampled up to half a step beyond its far edge; the liquid test stops at the edge.
  row({"", "", "", "r"});
  EXPECT_FALSE(game.collision(0.5, -0.5, 2.2, 0, 1));  // samples 0.5, 1.5, 2.5
  EXPECT_TRUE(game.collision(0.5, -0.5, 2.6, 0, 1));   // 3.5 lies 0.4 past the edge
  row({"", "", "", "wr"});
  EXPECT_FALSE(game.collisionWithLiquid(0.5, -0.5, 2.6, 0, 1));
  EXPECT_TRUE(game.collisionWithLiquid(0.5, -0.5, 3.0, 0, 1));
  EXPECT_FALSE(game.collision(0, 0, 1, 1, 0)) << "a step that never advances samples nothing";
  EXPECT_FALSE(game.collision(0, 0, -1, 1, 1)) << "a negative width has no samples";
}

// A rectangle meets something exactly when one of its samples does: over a stretch of every kind
// of cell (slabs, stairs, a lily pad, fences and their tops, open and closed gates, water, torches
// and air), tall and wide rectangles of several steps, in every mode, against their samples one
// by one. The rectangle skips samples in plain walk-through cells; none of them may count.
TEST_F(CollisionTest, RectanglesMeetWhatTheirSamplesMeet) {
  world.grid.clear();
  world.states.clear();
  const std::vector<const char*> ground{"r",    "",     "halfcs", "staircs", "lp", "fnc",
                                        "fncg", "fncg", "wr",     "th",      "",   "ibar"};
  for (size_t i = 0; i < ground.size(); ++i)
    if (*ground[i]) world.put(static_cast<int32_t>(i), 0, ground[i]);
  world.put(2, 1, "halfcs");
  world.setState(2, 1, Dyn(2));
  world.setState(3, 0, Dyn(3));
  world.setState(7, 0, Dyn(true));  // the second gate stands open
  world.put(10, 2, "r");
  auto samples = [&](double x, double y, double w, double h, double step, bool tops, bool hit, bool liquids) {
    for (int32_t i = 0; i * step - w <= step / 2; ++i)
      for (int32_t j = 0; j * step - h <= step / 2; ++j)
        if (game.collision(x + i * step, y + j * step, 0, 0, 1, tops, hit, liquids)) return true;
    return false;
  };
  int32_t met = 0;
  int32_t cases = 0;
  for (double x = -0.3; x < 12.5; x += 0.37)
    for (double y : {-3.05, -2.4, -2.0, -1.7, -0.9, -0.2})
      // Long runs of samples in one cell, and samples on the cells' edges (a step of 0.25 from a
      // whole y), where the rectangle skips ahead.
      for (auto [w, h, step] : {std::tuple{0.0, 1.2, 2.0 / 15},
                                {0.42, 0.0, 2.0 / 15},
                                {0.9, 2.1, 0.2},
                                {0.0, 2.2, 0.5},
                                {2.6, 0.0, 0.07},
                                {1.5, 3.0, 0.25}})
        for (int32_t mode = 0; mode < 8; ++mode) {
          const bool tops = mode & 1, hit = mode & 2, liquids = mode & 4;
          const bool expected = samples(x, y, w, h, step, tops, hit, liquids);
          EXPECT_EQ(game.collision(x, y, w, h, step, tops, hit, liquids), expected)
              << "at " << x << "," << y << " size " << w << "x" << h << " step " << step << " mode " << mode;
          met += expected ? 1 : 0;
          ++cases;
        }
  // The stretch is neither all open nor all solid to these rectangles.
  EXPECT_GT(met, cases / 10);
  EXPECT_LT(met, cases * 9 / 10);
}

// A mob's move probes its sides, feet and head once a sub-step, each probe answering from the
// cells it last met when their answer cannot depend on where the samples fall. Walked through
// every kind of cell in sub-steps, fast and slow, each probe answers as the rectangle does.
TEST_F(CollisionTest, TheMovesProbesAnswerAsTheirRectanglesDo) {
  world.grid.clear();
  world.states.clear();
  const std::vector<const char*> ground{"r",    "",     "halfcs", "staircs", "lp", "fnc",  "fnc", "",
                                        "fncg", "fncg", "wr",     "th",      "",   "ibar", "r"};
  for (size_t i = 0; i < ground.size(); ++i)
    if (*ground[i]) world.put(static_cast<int32_t>(i), 0, ground[i]);
  world.put(2, 1, "halfcs");
  world.setState(2, 1, Dyn(2));
  world.setState(3, 0, Dyn(3));
  world.setState(9, 0, Dyn(true));  // the second gate stands open
  world.put(12, 2, "r");
  world.put(5, 3, "fnc");
  constexpr double STEP = 2.0 / 15;
  int32_t met = 0;
  int32_t probes = 0;
  for (auto [dx, dy] : {std::pair{1.0 / 30, 0.0}, {0.0, -1.0 / 30}, {0.0, 1.0 / 30}, {0.011, -0.007}, {0.3, 0.13}})
    for (double y0 : {-3.2, -2.05, -1.5, -0.98, -0.4, 0.1}) {
      varnel::mob_tick::ProbeMemo left, right, below, above;
      for (int32_t k = 0; k < 480; ++k) {
        const double x = -0.6 + k * dx + (dx == 0 ? 0.37 * (k / 120) + 0.2 : 0);
        const double y = y0 + (k % 120) * dy;
        for (auto& [memo, side, wide] :
             {std::tuple{&left, true, 1.2}, {&right, true, 0.0}, {&below, false, 0.42}, {&above, false, 1.3}}) {
          bool expected = false;
          bool probed = false;
          if (side) {
            expected = game.collision(x, y, 0, wide, STEP);
            probed = varnel::mob_tick::sideProbe(game, *memo, x, y, wide, STEP);
          } else {
            expected = game.collision(x, y, wide, 0, STEP, false);
            probed = varnel::mob_tick::rowProbe(game, *memo, x, y, wide, STEP);
          }
          EXPECT_EQ(probed, expected) << "at " << x << "," << y << (side ? " side " : " row ") << wide;
          met += expected ? 1 : 0;
          ++probes;
        }
      }
    }
  EXPECT_GT(met, probes / 10);
  EXPECT_LT(met, probes * 9 / 10);
}

TEST_F(CollisionTest, FarPositionsEndTheSampling) {
  // So far out a step no longer moves the position: both probes still end, and read air there.
  row({"wr", "r"});
  for (double far : {1e300, -1e300, 1e17}) {
    EXPECT_FALSE(game.collisionWithLiquid(far, -0.5, 0.6, 1.8, 0.1)) << far;
    EXPECT_FALSE(game.collisionWithLiquid(0.5, far, 0.6, 1.8, 0.1)) << far;
    EXPECT_FALSE(game.collision(far, -0.5, 0.6, 1.8, 0.1, false, false, true)) << far;
  }
  EXPECT_FALSE(game.collisionWithLiquid(std::nan(""), -0.5, 0.6, 1.8, 0.1));
  // The liquid probe's edge stays part of the rectangle: its third sample, 0.25 + 2 x 0.375 = 1,
  // lies in the water's column.
  row({"", "wr"});
  EXPECT_TRUE(game.collisionWithLiquid(0.25, -0.5, 0.75, 0, 0.375));
  EXPECT_FALSE(game.collisionWithLiquid(0.25, -0.5, 0.74, 0, 0.375));
}

}  // namespace
