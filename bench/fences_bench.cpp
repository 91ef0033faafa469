// The block events of a cave full of fence pieces and torches, per frame: 1,000 fences and gates
// (which redraw from their state every frame) and 500 torches (smoke, the tip, the support test)
// in the block-event window round the camera, their render chunks made. Budget: 1 ms a frame
// (5 % of the 20 ms frame), median and worst; drawing is not part of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace {

constexpr double BUDGET_MS = 1.0;
constexpr int32_t FENCES = 1000;
constexpr int32_t TORCHES = 500;

// Stone, with a cave at x 460 to 539, y 48 to 111 (the event window round the camera at (500,
// 80)): rows of fences, wooden and nether, with a gate every fourth piece, then rows of torches
// on stone ledges.
std::shared_ptr<varnel::World> fencedCave() {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  w->tim = 10;
  for (int32_t x = 0; x < 1000; ++x)
    for (int32_t y = 0; y < 120; ++y) w->setFG(x, y, x >= 460 && x < 540 && y >= 48 && y < 112 ? "air" : "r");
  int32_t fences = 0;
  int32_t torches = 0;
  for (int32_t y = 49; y < 112 && torches < TORCHES; y += 2) {
    for (int32_t x = 460; x < 540; ++x) {
      w->setFG(x, y - 1, "r");
      if (fences < FENCES) {
        const bool nether = (y / 2) % 2 == 1;
        const bool gate = x % 4 == 0;
        w->setFG(x, y, gate ? (nether ? "nfncg" : "fncg") : (nether ? "nfnc" : "fnc"));
        ++fences;
      } else if (torches < TORCHES) {
        w->setFG(x, y, "th");
        ++torches;
      }
    }
  }
  for (int32_t cx = 456; cx < 544; cx += 8)
    for (int32_t cy = 40; cy < 120; cy += 8) w->getChunk(cx, cy, true);
  return w;
}

void BM_FencesAndTorchesEvents(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  quorant::Random::reset(7);
  {
    auto world = fencedCave();
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    game->camera.set(500, -80);
    varnel::Game::set_fps(50);
    game->renderWorld();  // the render chunks and so the pieces' renderers
    std::vector<double> ms = varnel_bench::timeEach(
        state, [] {}, [&] { game->runBlockEventsFrame(); });
    state.counters["fences_and_gates"] = FENCES;
    state.counters["torches"] = TORCHES;
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["worst_share_of_budget_%"] = ms.empty() ? 0 : ms.back() / BUDGET_MS * 100;
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_FencesAndTorchesEvents)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
