// The liquid events of a lake that fills the frame-event window round the camera, per frame:
// 64 x 64 sources of water, lava or acid over a cave, whose floor a one-cell hole opens after a
// few frames. Every frame counts, the first flow step after loading among them, when all 4,096
// cells step together (and again every flow period, since nothing moves them apart). Budget:
// 2 ms a frame (10 % of the 20 ms frame), median and worst; drawing is not part of it (the
// overlay's writing of the lights a frame added, the renderer's, is reported on its own).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "render/Lighting.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace {

constexpr double BUDGET_MS = 2.0;
const char* const LIQUIDS[] = {"wr", "la", "ad"};

// Stone, with a cave of air at rows 20 to 46 and the lake in the window's 64 x 64 cells above it
// (x 460 to 523 round the camera at (500, 80): the window is x 460 to 539, y 48 to 111).
std::shared_ptr<varnel::World> lakeWorld(const char* liquid) {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  w->tim = 10;
  for (int32_t x = 0; x < 1000; ++x)
    for (int32_t y = 0; y < 120; ++y) w->setFG(x, y, y >= 20 && y <= 46 && x >= 440 && x < 560 ? "air" : "r");
  for (int32_t x = 460; x < 524; ++x)
    for (int32_t y = 48; y < 112; ++y) w->setFG(x, y, liquid);
  for (int32_t y = 48; y < 112; ++y) w->setFG(459, y, "r");
  for (int32_t y = 48; y < 112; ++y) w->setFG(524, y, "r");
  for (int32_t cx = 456; cx < 544; cx += 8)
    for (int32_t cy = 40; cy < 120; cy += 8) w->getChunk(cx, cy, true);
  return w;
}

void BM_LakeLiquidEvents(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  quorant::Random::reset(7);
  {
    const char* liquid = LIQUIDS[state.range(0)];
    auto world = lakeWorld(liquid);
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    game->camera.set(500, -80);
    varnel::Game::set_fps(50);
    int64_t frame = 0;
    // The lights a frame adds are written to the overlay by the renderer, before the map is
    // drawn: outside the events' time, measured on their own.
    double worstPlacing = 0;
    // Which frame was the worst (the first after loading, the hole's, or one the machine slowed).
    double worstTook = 0;
    // The worst frame's own CPU time, without what the machine's other work took.
    double worstCpu = 0;
    int64_t worstCpuFrame = 0;
    int64_t worstFrame = 0;
    std::vector<double> ms = varnel_bench::timeEach(
        state,
        [&] {
          const auto start = std::chrono::steady_clock::now();
          game->lighting->placePendingLights();
          worstPlacing = std::max(
              worstPlacing, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        },
        [&] {
          // The hole: the floor cell under the middle of the lake goes.
          if (++frame == 10) game->requestRemove(492, 47, true, false, true);
          const auto start = std::chrono::steady_clock::now();
          const double cpuStart = varnel_bench::threadCpuMs();
          game->runBlockEventsFrame();
          if (const double cpu = varnel_bench::threadCpuMs() - cpuStart; cpu > worstCpu) {
            worstCpu = cpu;
            worstCpuFrame = frame;
          }
          const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
          if (took > worstTook) {
            worstTook = took;
            worstFrame = frame;
          }
        });
    state.SetLabel(liquid);
    state.counters["cells"] = 64 * 64;
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["worst_share_of_budget_%"] = ms.empty() ? 0 : ms.back() / BUDGET_MS * 100;
    state.counters["worst_light_placing_ms"] = worstPlacing;
    state.counters["worst_frame"] = static_cast<double>(worstFrame);
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["worst_cpu_frame"] = static_cast<double>(worstCpuFrame);
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_LakeLiquidEvents)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
