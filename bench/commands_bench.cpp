// The heaviest console commands on a generated world, as shares of the 20 ms frame: fill
// (replace) and clone (move) of the largest region, 99 x 99 cells, each within one frame; fill
// destroy of the same region (every cell mined, with its drops); summon of 20 mobs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "ui/Console.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;

struct CommandWorld {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  CommandWorld() {
    varnel_bench::freshBlockTable();
    quorant::Random::reset(7);
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    world = std::make_shared<varnel::World>();
    game = varnel_bench::generatedGame(scene, world);
    world->cheats = true;
    // Confirmations would also write a trace line each: the figures are the commands' own work.
    world->gameRules.set("sendcommandfeedback", quorant::Dyn(false));
  }
  ~CommandWorld() {
    varnel::Console::clearAll();
    game.reset();
    world.reset();
    varnel::BlockData::reset();
    quorant::shader::ShaderCaches::reset();
  }
};

void report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
}

template <class F>
double timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Alternates two lines so that every run changes every cell.
void runLines(benchmark::State& state, const std::string& a, const std::string& b) {
  CommandWorld w;
  std::vector<double> ms;
  bool first = true;
  for (auto _ : state) {
    const std::string& line = first ? a : b;
    first = !first;
    ms.push_back(timed([&] { w.game->interpretCommand(line); }));
    state.PauseTiming();
    w.world->drops = quorant::Dyn::map();
    w.world->mobs = quorant::Dyn::map();
    varnel::Console::clearAll();
    state.ResumeTiming();
  }
  report(state, ms);
}

void BM_FillReplace99(benchmark::State& state) {
  runLines(state, "fill stone 100 100 99 99", "fill dirt 100 100 99 99");
}

void BM_CloneMove99(benchmark::State& state) {
  runLines(state, "clone 100 100 99 99 200 100 replace move", "clone 200 100 99 99 100 100 replace move");
}

void BM_FillDestroy99(benchmark::State& state) {
  runLines(state, "fill stone 100 100 99 99 destroy", "fill dirt 100 100 99 99 destroy");
}

void BM_Summon20(benchmark::State& state) { runLines(state, "summon zombie 20", "summon sheep 20"); }

BENCHMARK(BM_FillReplace99)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_CloneMove99)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FillDestroy99)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_Summon20)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
