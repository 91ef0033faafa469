// A new world: the generation of a 1000 x 120 overworld, its Nether and its End, run through the
// generation step as the frames run it (the drawing aside: GL functions that do nothing). The
// budget: a new world ready in under 1 s, at least 10 million cells per second on one thread.
// The travel between the scenes (the world saved, the next scene loaded) is left out of the
// time; the save that finishes a new overworld is part of it.
// Reported: the whole time, cells per second (the cells of the three scenes' grids at the end)
// and the longest single call of the generation step (a frame's slice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using BenchClock = std::chrono::steady_clock;

double cellsOf(const varnel::World& w) {
  double n = 0;
  for (size_t x = 0; x < w.scene.width(); ++x) n += static_cast<double>(w.scene.column(static_cast<int32_t>(x)).size());
  return n;
}

void BM_NewWorldAllThreeScenes(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  double totalMs = 0;
  double totalCpuMs = 0;
  double totalCells = 0;
  double longestSliceMs = 0;
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    for (auto _ : state) {
      state.PauseTiming();
      auto world = std::make_shared<varnel::World>();
      varnel::Game::Options options;
      options.generate = true;
      options.seedText = "12345";
      auto game = std::make_shared<varnel::Game>(world, scene, options);
      state.ResumeTiming();
      double cells = 0;
      const auto start = BenchClock::now();
      const std::clock_t cpuStart = std::clock();
      auto generate = [&] {
        const varnel::WorldGenerator& gen = game->worldGen;
        while (gen.generatingWorld != 0 || gen.making || gen.generateEnder || gen.generateNether) {
          const auto sliceStart = BenchClock::now();
          game->ef2();
          longestSliceMs = std::max(
              longestSliceMs, std::chrono::duration<double, std::milli>(BenchClock::now() - sliceStart).count());
        }
        cells += cellsOf(*world);
      };
      generate();
      double travelMs = 0;
      double travelCpuMs = 0;
      for (int32_t sceneNum : {2, 3}) {
        // The save and scene change of the travel are not generation: left out of the time.
        state.PauseTiming();
        const auto travelStart = BenchClock::now();
        const std::clock_t travelCpu = std::clock();
        world->savee();
        world->loadScene(sceneNum);
        travelMs += std::chrono::duration<double, std::milli>(BenchClock::now() - travelStart).count();
        travelCpuMs += 1000.0 * static_cast<double>(std::clock() - travelCpu) / CLOCKS_PER_SEC;
        state.ResumeTiming();
        (sceneNum == 2 ? game->worldGen.generateNether : game->worldGen.generateEnder) = true;
        game->initializeWorldGen(world->seedNum, quorant::Dyn(true), world->gamemode, world->hardcore, false);
        generate();
      }
      totalMs += std::chrono::duration<double, std::milli>(BenchClock::now() - start).count() - travelMs;
      totalCpuMs += 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC - travelCpuMs;
      totalCells += cells;
      state.PauseTiming();
      game.reset();
      world.reset();
      scene->clear();
      state.ResumeTiming();
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_per_new_world"] = totalMs / runs;
  state.counters["cells_per_world"] = totalCells / runs;
  state.counters["Mcells_per_s"] = totalCells / (totalMs / 1000) / 1e6;
  state.counters["longest_slice_ms"] = longestSliceMs;
  // The same on the processor's clock, which a machine busy with other work does not inflate.
  state.counters["cpu_ms_per_new_world"] = totalCpuMs / runs;
  state.counters["Mcells_per_cpu_s"] = totalCells / (totalCpuMs / 1000) / 1e6;
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_NewWorldAllThreeScenes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
