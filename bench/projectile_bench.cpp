// 200 arrows in flight over a generated world with 200 mobs, against their budget of 1 ms (5 % of
// the 20 ms frame): one frame's runs of the 200 arrow views, each testing every mob, the balloons
// and the player, the blocks under it and drawing itself. The arrows fly high above the mobs, so
// none hits; before each measured frame they are put back where they started (untimed), so every
// frame measures the same flight. "cpu_median_ms" is the thread's own time, which other work on a
// shared machine does not inflate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"

namespace {

constexpr double BUDGET_MS = 1.0;
constexpr int32_t SHOTS = 200;
constexpr int32_t MOBS = 200;

void BM_ArrowsInFlight(benchmark::State& state) {
  using P = varnel::ProjectileRecord;
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    world->gamemode = 0;
    const int32_t px = static_cast<int32_t>(world->worldX);
    game->camera.set(world->worldX, world->worldY);
    static const char* const KINDS[] = {"pig", "cow", "sheep", "zombie", "skeleton", "chicken", "spider", "creeper"};
    for (int32_t i = 0; i < MOBS; ++i) {
      const int32_t x = px - 100 + i;
      varnel::Entity_Mob::spawnMob(*game, KINDS[i % 8], x + 0.5, -varnel_bench::surface(*world, x));
    }
    // The arrows, in a row high over the mobs, flying level to the right; put back each frame.
    const double sky = -(world->worldHeight + 20.0);
    const auto launch = [&] {
      for (int32_t i = 0; i < SHOTS; ++i) {
        const std::string id = quorant::cat("arrow", i);
        quorant::Dyn record = world->arrows.get(id);
        if (!record.isKeyed()) {
          record = quorant::Dyn::record({{P::SHOT_BY, "skeleton"}, {P::COOLDOWN, 0}});
          world->arrows.set(id, record);
        }
        const P arrow(record);
        arrow.set_x(px - 100 + i + 0.5);
        arrow.set_y(sky);
        arrow.set_speedX(10);
        arrow.set_speedY(0);
        record.set(P::TIMER, quorant::Dyn(0));
      }
    };
    launch();
    game->runWorldLogic();  // the views are made, the mobs' too
    std::vector<varnel::Entity_Projectile*> views;
    for (int32_t i = 0; i < SHOTS; ++i) {
      quorant::Dyn held = world->entities.get(quorant::cat("arrow", i));
      if (auto* view = held.isInstance() ? dynamic_cast<varnel::Entity_Projectile*>(&held.object()) : nullptr)
        views.push_back(view);
    }

    std::vector<double> ms;
    std::vector<double> cpu;
    for (auto _ : state) {
      state.PauseTiming();
      launch();
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = varnel_bench::threadCpuMs();
      for (varnel::Entity_Projectile* view : views) view->run();
      cpu.push_back(varnel_bench::threadCpuMs() - cpuStart);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty()) state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["arrows"] = static_cast<double>(views.size());
    state.counters["still_flying"] = static_cast<double>(world->arrows.size());
    state.counters["mobs"] = static_cast<double>(world->mobs.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_ArrowsInFlight)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
