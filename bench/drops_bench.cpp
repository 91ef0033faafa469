// Dropped items per frame in a generated world, against their budget of 0.5 ms (2.5 % of the 20 ms
// frame): 300 drops lying in view round the player (blocks, worn tools and enchanted swords, each
// drawing its bobbing picture, the swords their glint) and 2,000 frozen drops more than 20 blocks
// out of view. The measured frame is the run of every drop's view, the world's tick counting on;
// the first frames, which make the views and their pictures, are left out. "allocations" counts
// the heap allocations of the last measured frame: none once the pictures exist.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "CountingAllocator.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "world/DropRecord.hpp"
#include "entities/Entity_Drop.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr double BUDGET_MS = 0.5;
constexpr int32_t IN_VIEW = 300;
constexpr int32_t FROZEN = 2000;

// The stack of the i-th drop: a block, a worn tool or an enchanted sword.
Dyn dropsBenchRecord(int32_t i, double x, double y) {
  switch (i % 3) {
    case 0: return varnel::DropRecord::make(x, y, Dyn("dt"), Dyn(0), Dyn(1 + i % 64), Dyn::record());
    case 1: return varnel::DropRecord::make(x, y, Dyn("IronPickaxe"), Dyn(i % 200), Dyn(1), Dyn::record());
    default:
      return varnel::DropRecord::make(x, y, Dyn("DiamondSword"), Dyn(0), Dyn(1),
                                      Dyn::record({{"sharpness2", Dyn("enchant")}}));
  }
}

void BM_DropsPerFrame(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::freshBlockTable();
  varnel_bench::buildAtlasOnce();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    varnel::Game::set_fps(50);
    world->gamemode = 0;

    const int32_t px = static_cast<int32_t>(world->worldX);
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    // In view: the 16 columns round the player but the three under them (out of their reach),
    // lying on the ground.
    std::vector<int32_t> columns;
    for (int32_t x = px - 8; x <= px + 8; ++x)
      if (x < px - 1 || x > px + 1) columns.push_back(x);
    for (int32_t i = 0; i < IN_VIEW; ++i) {
      const int32_t x = columns[static_cast<size_t>(i) % columns.size()];
      const double at = x + 0.1 + 0.8 * (i / static_cast<int32_t>(columns.size())) / (IN_VIEW / columns.size() + 1.0);
      world->drops.set(quorant::cat("near", i), dropsBenchRecord(i, at, -varnel_bench::surface(*world, x)));
    }
    // Frozen: 100 columns far to the right of the view.
    for (int32_t i = 0; i < FROZEN; ++i) {
      const int32_t x = px + 60 + i % 100;
      world->drops.set(quorant::cat("far", i), dropsBenchRecord(i, x + 0.5, -varnel_bench::surface(*world, x)));
    }
    game->runWorldLogic();  // the views are made and drawn
    std::vector<varnel::Entity_Drop*> drops;
    for (const std::string& id : world->entities.keys())
      if (auto* d = dynamic_cast<varnel::Entity_Drop*>(&world->entities.get(id).object())) drops.push_back(d);
    // The pictures made, the drops at rest on the ground.
    for (int32_t f = 0; f < 60; ++f) {
      ++world->tick;
      for (varnel::Entity_Drop* d : drops) d->run();
    }

    std::vector<double> ms;
    long allocated = 0;
    for (auto _ : state) {
      ++world->tick;
      const long before = static_cast<long>(bench_alloc::count.load());
      const auto start = std::chrono::steady_clock::now();
      for (varnel::Entity_Drop* d : drops) d->run();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      allocated = static_cast<long>(bench_alloc::count.load()) - before;
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
    int32_t drawn = 0;
    for (const varnel::Entity_Drop* d : drops) drawn += d->wasOnScreen ? 1 : 0;
    state.counters["drops"] = static_cast<double>(world->drops.size());
    state.counters["drawn"] = drawn;
    state.counters["allocations"] = static_cast<double>(allocated);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_DropsPerFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
