// The title screen's chicken toy for one menu frame over the 552 x 414 scene, drawing aside (GL
// functions that do nothing): ten chickens (the golden one among them, three grown) walking among
// thirty seeds, the pointer over one of them. "frameShare" is the toy's time as a share of the
// 20 ms frame; the title page's whole frame aims at 12 ms of work.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/MenuPictures.hpp"
#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Main.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"

namespace {

using varnel::Main;

constexpr double FRAME_SECONDS = 0.020;

void BM_ChickenToyFrame(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  quorant::shader::ShaderCaches::reset();
  {
    varnel_test::loadMenuPictures();
    varnel_bench::ScreenBenchWorld bench;
    std::unique_ptr<Main>& app = bench.app;
    app->MUTED = true;
    auto toy = quorant::makeRef<varnel::ChickenNonsense>(*app, quorant::Point(100, 100));
    toy->eggs.clear();
    for (int i = 0; i < 10; ++i) {
      toy->chickens.emplace_back(*app, quorant::Point(40 + 50 * i, 300));
      toy->chickens.back().seedsEaten = i < 3 ? 3 : 0;
      toy->chickens.back().layTimer = 1 << 30;
    }
    toy->chickens.front().golden = true;
    // Eaten seeds come back, so every frame has thirty.
    auto refill = [&] {
      for (size_t i = toy->seeds.size(); i < 30; ++i)
        toy->seeds.push_back({quorant::Point(0, 0), static_cast<double>(i) / 30.0, quorant::Point(10 + 17.0 * i, 398)});
    };
    app->mouse = quorant::Point(240, 400);
    app->tick = 1000;
    app->particles.clear();
    for (auto _ : state) {
      app->tick += 1;
      refill();
      app->scene->clear();
      toy->prepareInteraction();
      toy->updateAndRender(app->scene);
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    app->particles.clear();
  }
  quorant::AssetManager::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_ChickenToyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
