// The block events of a farm in the frame-event window round the camera, per frame, against a
// budget of 1.5 ms (7.5 % of the 20 ms frame): 1,000 crops by day on wet farmland (each looks
// for light), 1,000 leaves near their trunks, 500 sand and 500 dirt at rest. And one 12-block
// piston push among 200 mobs, against 0.2 ms (1 %).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace {

constexpr double FRAME_MS = 20.0;

struct Counts {
  int crops = 0;
  int leaves = 0;
  int sand = 0;
  int dirt = 0;
};

// A world of stone with the farm in the 80 x 64 cells of the event window round (500, 80).
std::shared_ptr<varnel::World> farmWorld(Counts& n) {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  w->tim = 10;
  for (int32_t x = 0; x < 1000; ++x)
    for (int32_t y = 0; y < 48; ++y) w->setFG(x, y, "r");
  const int32_t x0 = 460;
  auto leafRow = [&](int32_t y) {
    for (int32_t i = 0; i < 80; ++i) {
      const bool trunk = i % 5 == 2;
      w->setFG(x0 + i, y, trunk ? "wd1" : "lv");
      if (!trunk) ++n.leaves;
    }
  };
  // Sand and dirt resting on rows of leaves, below the crops and above them.
  int32_t y = 48;
  auto restingPairs = [&](const char* id, int& count, int want) {
    while (count < want) {
      leafRow(y);
      for (int32_t i = 0; i < 80 && count < want; ++i, ++count) w->setFG(x0 + i, y + 1, id);
      y += 2;
    }
  };
  restingPairs("sd", n.sand, 500);
  restingPairs("dt", n.dirt, 250);
  // Crops from row 70 up (light enough by day), on farmland kept wet by water every 7 columns.
  y = 70;
  while (n.crops < 1000) {
    for (int32_t i = 0; i < 80; ++i) {
      const bool water = i % 7 == 3;
      w->setFG(x0 + i, y, water ? "wr" : "farm");
      if (!water && n.crops < 1000) {
        w->setFG(x0 + i, y + 1, "seed");
        ++n.crops;
      }
    }
    y += 2;
  }
  restingPairs("dt", n.dirt, 500);
  while (n.leaves < 1000) leafRow(y++);
  for (int32_t cx = x0; cx < x0 + 80; cx += 8)
    for (int32_t cy = 48; cy < 112; cy += 8) w->getChunk(cx, cy, true);
  return w;
}

void BM_FarmBlockEvents(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  quorant::Random::reset(7);
  {
    Counts n;
    auto world = farmWorld(n);
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    game->camera.set(500, -80);
    varnel::Game::set_fps(50);
    game->runBlockEventsFrame();  // the crops take their first stage
    std::vector<double> ms = varnel_bench::timeEach(state, [] {}, [&] { game->runBlockEventsFrame(); });
    const double median = ms[ms.size() / 2];
    state.counters["crops"] = n.crops;
    state.counters["leaves"] = n.leaves;
    state.counters["sand"] = n.sand;
    state.counters["dirt"] = n.dirt;
    state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
    state.counters["median_share_of_budget_%"] = median / 1.5 * 100;
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_FarmBlockEvents)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_PistonPushAmongMobs(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  quorant::Random::reset(7);
  {
    auto world = std::make_shared<varnel::World>();
    world->worldWidth = 1000;
    world->worldHeight = 120;
    for (int32_t x = 0; x < 1000; ++x)
      for (int32_t y = 0; y < 60; ++y) world->setFG(x, y, "r");
    for (int32_t cx = 440; cx < 560; cx += 8)
      for (int32_t cy = 56; cy < 72; cy += 8) world->getChunk(cx, cy, true);
    // Twelve blocks in a line between two piston cells at 489 and 503.
    for (int32_t x = 490; x < 502; ++x) world->setFG(x, 60, "r");
    static const char* const KINDS[] = {"pig", "cow", "sheep", "zombie", "skeleton", "chicken", "spider", "creeper"};
    for (int32_t i = 0; i < 200; ++i)
      world->mobs.set(quorant::cat("mob", i), quorant::Dyn::record({{"type", quorant::Dyn(KINDS[i % 8])},
                                                                    {"x", quorant::Dyn(400.5 + i)},
                                                                    {"y", quorant::Dyn(-60.0)},
                                                                    {"speedX", quorant::Dyn(0)},
                                                                    {"speedY", quorant::Dyn(0)}}));
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    world->worldX = 300.5;
    world->worldY = -60;
    bool right = true;
    int refused = 0;
    std::vector<double> ms = varnel_bench::timeEach(state, [] {}, [&] {
      // Back and forth: right from 490 (piston at 489), then left from 502 (piston at 503).
      const bool moved = right ? game->pushBlock(490, 60, 1, 0, 489, 60) : game->pushBlock(502, 60, -1, 0, 503, 60);
      if (!moved) ++refused;
      right = !right;
    });
    const double median = ms[ms.size() / 2];
    state.counters["refused"] = refused;
    state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
    state.counters["median_share_of_budget_%"] = median / 0.2 * 100;
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_PistonPushAmongMobs)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
