// The entity pass of a busy generated world, per frame, against its budget of 0.4 ms (2 % of the
// 20 ms frame): 200 mobs of mixed kinds, 100 carts on a rail round the player (half of them in
// view, so they move), and 300 other records (balloons, arrows, drops). The first pass, which
// makes the views, is left out; every measured pass finds each record's view and runs every view.
// "allocations" counts the heap allocations of one pass (the snapshots of the maps' keys).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "CountingAllocator.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

constexpr double BUDGET_MS = 0.4;

void BM_EntityPass(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);

    const int32_t px = static_cast<int32_t>(world->worldX);
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    // A rail on the surface for 100 columns round the player, a cart on each.
    for (int32_t i = 0; i < 100; ++i) {
      const int32_t x = px - 50 + i;
      const int32_t y = varnel_bench::surface(*world, x);
      world->setFG(x, y, "rail");
      world->states.set(x, y, quorant::Dyn::array({quorant::Dyn(1)}));
      world->carts.set(quorant::cat("cart", i), quorant::Dyn::record({{"x", x + 0.5},
                                                                      {"y", -y - 0.1},
                                                                      {"speedX", i % 2 ? 1.5 : -1.5},
                                                                      {"speedY", 0},
                                                                      {"onRail", 1}}));
    }
    static const char* const KINDS[] = {"pig", "cow", "sheep", "zombie", "skeleton", "chicken", "spider", "creeper"};
    for (int32_t i = 0; i < 200; ++i) {
      const int32_t x = px - 100 + i;
      varnel::Entity_Mob::spawnMob(*game, KINDS[i % 8], x + 0.5, -varnel_bench::surface(*world, x));
    }
    for (int32_t i = 0; i < 100; ++i) {
      const double x = px - 50 + i + 0.5;
      world->balloons.set(quorant::cat("balloon", i), quorant::Dyn::record({{"x", x}, {"y", world->worldY - 5}}));
      world->arrows.set(quorant::cat("arrow", i), quorant::Dyn::record({{"x", x}, {"y", world->worldY - 3}}));
      world->drops.set(quorant::cat("drop", i),
                       quorant::Dyn::array({quorant::Dyn(x), quorant::Dyn(world->worldY - 1), quorant::Dyn("dt"),
                                            quorant::Dyn(0), quorant::Dyn(0), quorant::Dyn(1)}));
    }
    game->runWorldLogic();  // the views are made

    std::vector<double> ms;
    long allocated = 0;
    for (auto _ : state) {
      const long before = static_cast<long>(bench_alloc::count.load());
      const auto start = std::chrono::steady_clock::now();
      game->runWorldLogic();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      allocated = static_cast<long>(bench_alloc::count.load()) - before;
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
    state.counters["views"] = static_cast<double>(world->entities.size());
    state.counters["allocations"] = static_cast<double>(allocated);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_EntityPass)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
