// The world screen's questions about the open world, and the block events around the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "src/world/WorldFixture.hpp"
#include "world/LiquidLevelsView.hpp"

namespace {

using quorant::Dyn;
using varnel_test::WorldTest;

class WorldQueriesTest : public WorldTest {};

TEST_F(WorldQueriesTest, LiquidLevels) {
  world->setFG(0, 0, "wr");
  world->setFG(1, 0, "r");
  EXPECT_TRUE(game->getWater(0, 0).deepEquals(Dyn::array({Dyn(10), Dyn(10)})));
  EXPECT_TRUE(game->getWater(1, 0).deepEquals(Dyn::array({Dyn(0), Dyn(0)})));
  // A stored pair is the world's own list.
  Dyn stored = Dyn::array({Dyn(10), Dyn(9)});
  world->water.set(0, 0, stored);
  EXPECT_TRUE(game->getWater(0, 0).same(stored));
  struct Case {
    Dyn levels;
    bool full;
  };
  for (const Case& c : std::vector<Case>{{Dyn::array({Dyn(10), Dyn(10)}), true},
                                         {Dyn::array({Dyn(10), Dyn(9)}), false},
                                         {Dyn::array({Dyn(9), Dyn(10)}), false},
                                         {Dyn::array({Dyn(10)}), false}}) {
    world->water.set(0, 0, c.levels);
    EXPECT_EQ(game->isFullWater(0, 0), c.full) << c.levels.toString();
  }
  // A view made from the map's answer, as the mobs' and the drops' water currents make it: it
  // keeps the pair, which the map hands out as a value that ends with the statement.
  world->water.set(0, 0, Dyn::array({Dyn(7), Dyn(3)}));
  const varnel::LiquidLevelsView levels(world->water.get(0, 0));
  EXPECT_EQ(levels.left(), 7);
  EXPECT_EQ(levels.right(), 3);
  EXPECT_EQ(varnel::LiquidLevelsView(Dyn("spoilt")).left(), 0);
}

TEST_F(WorldQueriesTest, Darkness) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::pair<int32_t, int32_t>, const char*>> around;
    int32_t scene;
    int32_t tim;
    int32_t raining;
    int32_t y;
    bool dark;
  };
  const std::vector<Case> cases{
      {"day, high", {}, 1, 10, 0, 70, false},
      {"day, row 69", {}, 1, 10, 0, 69, true},
      {"night", {}, 1, 50, 0, 100, true},
      {"night at the build height", {}, 1, 60, 0, 270, false},
      {"storm", {}, 1, 10, 2, 100, true},
      {"rain is not a storm", {}, 1, 10, 1, 100, false},
      {"a torch at night", {{{3, 100}, "th"}}, 1, 60, 0, 100, false},
      {"a torch out of reach", {{{6, 100}, "th"}}, 1, 60, 0, 100, true},
      {"a torch at the window's far corner", {{{5, 105}, "th"}}, 1, 60, 0, 100, false},
      {"a torch above the window", {{{5, 106}, "th"}}, 1, 60, 0, 100, true},
      {"a torch below the window", {{{0, 94}, "th"}}, 1, 60, 0, 100, true},
      {"a lantern at the window's low corner", {{{5, 95}, "lant"}}, 1, 60, 0, 100, false},
      {"a torch by the bottom of the grid", {{{2, 0}, "th"}}, 1, 60, 0, 3, false},
      {"torch and odd torch balance: surroundings", {{{1, 100}, "th"}, {{2, 100}, "ortorch"}}, 1, 10, 0, 100, false},
      {"the same at night", {{{1, 100}, "th"}, {{2, 100}, "ortorch"}}, 1, 60, 0, 100, true},
      {"two torches beat an odd one", {{{1, 100}, "th"}, {{3, 100}, "jl"}, {{2, 105}, "ortorch"}}, 1, 60, 0, 100, false},
      {"odd torch by day", {{{5, 95}, "ortorch"}}, 1, 10, 0, 100, true},
      {"the Nether", {}, 2, 60, 2, 10, false},
      {"the End", {}, 3, 60, 0, 10, false},
      {"odd torch in the Nether", {{{0, 10}, "ortorch"}}, 2, 10, 0, 10, true},
      {"unlit lamp", {{{0, 101}, "light"}}, 1, 60, 0, 100, true},
  };
  for (const Case& c : cases) {
    world = std::make_shared<varnel::World>();
    game->world = world;
    world->sceneNum = c.scene;
    world->tim = c.tim;
    world->raining = c.raining;
    for (const auto& [cell, id] : c.around) world->setFG(cell.first, cell.second, id);
    EXPECT_EQ(game->ifDark(0, c.y), c.dark) << c.what;
  }
  // A lamp counts when it has a signal entry whose strength is missing or not 0.
  world = std::make_shared<varnel::World>();
  game->world = world;
  world->tim = 60;
  world->setFG(0, 101, "light");
  world->hasSignal.set(0, 101, Dyn::array({Dyn(0), Dyn(0)}));
  EXPECT_TRUE(game->ifDark(0, 100));
  world->hasSignal.set(0, 101, Dyn::array({Dyn(3), Dyn(0)}));
  EXPECT_FALSE(game->ifDark(0, 100));
  world->hasSignal.set(0, 101, Dyn::array());
  EXPECT_FALSE(game->ifDark(0, 100));
}

TEST_F(WorldQueriesTest, SmallAnswers) {
  for (const char* id : {"undefined", "", "na", "air"}) EXPECT_TRUE(game->isEmptyBlock(id)) << id;
  EXPECT_FALSE(game->isEmptyBlock("dt"));
  EXPECT_FALSE(game->getSnowRegion(4));
  game->setSnowRegion(4, true);
  game->setSnowRegion(-2, true);
  EXPECT_TRUE(game->getSnowRegion(4));
  EXPECT_TRUE(game->getSnowRegion(-2));
  game->setSnowRegion(4, false);
  EXPECT_FALSE(game->getSnowRegion(4));
  for (auto [text, n] : std::vector<std::pair<const char*, int32_t>>{
           {"peaceful", 0}, {"easy", 1}, {"normal", 2}, {"hard", 3}, {"Hard", 2}, {"", 2}}) {
    world->difficulty = text;
    EXPECT_EQ(game->getDifficultyNumber(), n) << text;
  }
}

TEST_F(WorldQueriesTest, TheSolidBlockRay) {
  // A wall of stone in column 5, rows 0 to 9; a ray from (2.5, 3.5) in cells, entity y = -3.5.
  for (int32_t y = 0; y < 10; ++y) world->setFG(5, y, "r");
  world->setFG(2, 6, "r");  // a ceiling above the start
  world->setFG(2, 1, "r");  // a floor below it
  struct Case {
    const char* what;
    double angle;
    double maxDistance;
    bool hit;
    int32_t x, y, previousX, previousY;
  };
  const double PI = std::numbers::pi;
  const std::vector<Case> cases{
      // Angle 0 points right: a rightward ray must stay on its row (it used to walk up).
      {"right", 0, 10, true, 5, 3, 6, 3},
      {"right, out of reach", 0, 1.5, false, 0, 0, 0, 0},
      // Angles turn in entity coordinates (y down): -pi / 2 points up the rows.
      {"up", -PI / 2, 10, true, 2, 6, 2, 7},
      {"down", PI / 2, 10, true, 2, 1, 2, 0},
      {"left, through air", PI, 20, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Dyn hit = game->raycastSolidBlock(2.5, -3.5, c.angle, c.maxDistance);
    ASSERT_EQ(!hit.isNull(), c.hit) << c.what;
    if (!c.hit) continue;
    EXPECT_EQ(hit["x"].asInt(), c.x) << c.what;
    EXPECT_EQ(hit["y"].asInt(), c.y) << c.what;
    EXPECT_EQ(hit["previousX"].asInt(), c.previousX) << c.what;
    EXPECT_EQ(hit["previousY"].asInt(), c.previousY) << c.what;
  }
  // The hit point of the rightward ray lies on its row, at the wall's far border crossing.
  Dyn right = game->raycastSolidBlock(2.5, -3.5, 0, 10);
  EXPECT_DOUBLE_EQ(right["pixelY"].asFloat(), 3.5);
  EXPECT_DOUBLE_EQ(right["pixelX"].asFloat(), 6.0);
  // A distance of 0 still tests one cell.
  world->setFG(3, 3, "r");
  EXPECT_FALSE(game->raycastSolidBlock(2.5, -3.5, 0, 0).isNull());
}

TEST_F(WorldQueriesTest, TiesStepVertically) {
  // From the corner (1, 1) down and to the left both borders are at distance 0: the tie steps
  // along y first, into (1, 0), not into (0, 1).
  world->setFG(1, 0, "r");
  world->setFG(0, 1, "r");
  Dyn hit = game->raycastSolidBlock(1, -1, 0.75 * std::numbers::pi, 5);
  ASSERT_FALSE(hit.isNull());
  EXPECT_EQ(hit["x"].asInt(), 1);
  EXPECT_EQ(hit["y"].asInt(), 0);
  EXPECT_EQ(hit["previousX"].asInt(), 1);
  EXPECT_EQ(hit["previousY"].asInt(), -1);
}

class BlockEventsTest : public WorldTest {};

TEST_F(BlockEventsTest, TheWindowAroundTheCamera) {
  // Camera at (0, 0): columns -40 to 39 and rows -32 to 31 run their events.
  std::vector<std::pair<int32_t, int32_t>> inside{{-40, 0}, {39, 0}, {0, -32}, {0, 31}, {-40, -32}, {39, 31}};
  std::vector<std::pair<int32_t, int32_t>> outside{{-41, 0}, {40, 0}, {0, -33}, {0, 32}};
  int n = 0;
  for (auto [x, y] : inside) {
    varnel_test::LoggingBlock& b = plant(x, y, "in" + std::to_string(n++));
    b.worldChunk->registerBlockEventFrame(b);
  }
  for (auto [x, y] : outside) {
    varnel_test::LoggingBlock& b = plant(x, y, "out");
    b.worldChunk->registerBlockEventFrame(b);
  }
  size_t chunks = world->chunks.size();
  game->camera = quorant::Point(0, 0);
  game->runBlockEventsFrame();
  EXPECT_EQ(log->size(), inside.size());
  for (const std::string& line : *log) EXPECT_TRUE(line.starts_with("in")) << line;
  // Left to right, each column from the bottom up.
  EXPECT_EQ(log->front(), "in4.frame");  // (-40, -32)
  EXPECT_EQ(log->back(), "in5.frame");   // (39, 31)
  EXPECT_EQ(world->chunks.size(), chunks);  // the pass makes no chunk
  // The camera's y is the negated row: at (0, -100) the rows 68 to 131 run.
  log->clear();
  varnel_test::LoggingBlock& high = plant(0, 100, "high");
  high.worldChunk->registerBlockEventFrame(high);
  game->camera = quorant::Point(0, -100);
  game->runBlockEventsFrame();
  EXPECT_EQ(*log, (std::vector<std::string>{"high.frame"}));
}

TEST_F(BlockEventsTest, NeighbourUpdates) {
  for (auto [x, y, name] : std::vector<std::tuple<int32_t, int32_t, const char*>>{
           {5, 6, "above"}, {5, 4, "below"}, {6, 5, "right"}, {4, 5, "left"}, {5, 5, "self"}}) {
    world->setFG(x, y, "dt");
    plant(x, y, name);
  }
  world->setFG(5, 5, "r");
  plant(5, 5, "self");
  world->water.set(5, 5, Dyn::array({Dyn(10), Dyn(10)}));
  log->clear();
  game->updateAround(5, 5, true);
  EXPECT_EQ(*log, (std::vector<std::string>{"above.abort", "below.abort", "right.abort", "left.abort", "above.inter",
                                            "below.inter", "right.inter", "left.inter"}));
  // Stone keeps no liquid entry; water does.
  EXPECT_FALSE(world->water.has(5, 5));
  world->setFG(5, 5, "wr");
  world->water.set(5, 5, Dyn::array({Dyn(10), Dyn(10)}));
  log->clear();
  game->updateAround(5, 5, false);
  EXPECT_TRUE(world->water.has(5, 5));
  EXPECT_EQ(log->size(), 4u);
  // Air neighbours and cells without chunks are passed over.
  world->setFG(5, 6, "air");
  log->clear();
  game->updateAround(5, 5, false);
  EXPECT_EQ(*log, (std::vector<std::string>{"below.inter", "right.inter", "left.inter"}));
  game->updateAround(500, 50, true);
}

TEST_F(BlockEventsTest, ReloadingABlock) {
  world->setFG(2, 2, "dt");
  varnel_test::LoggingBlock& old = plant(2, 2, "old");
  EXPECT_TRUE(game->reloadBlock(2, 2));
  EXPECT_EQ(*log, (std::vector<std::string>{"old.destroy"}));
  EXPECT_EQ(world->getBlock(2, 2)->get_fg(), "dt");
  (void)old;
  // An empty cell or one without a chunk is left alone.
  EXPECT_TRUE(game->reloadBlock(3, 2));
  EXPECT_TRUE(game->makeBlock(300, 2));
  EXPECT_TRUE(world->getChunk(300, 2) == nullptr);
}

}  // namespace
