// The drawn mob kinds against their budget: 200 mobs of ten kinds with their own drawings in
// view (the first ten kinds; then the farm animals, skeleton, ghast, slime, nethereye, enderman
// and pigman, a fifth of them drawing a held item, "holding"), a third of them burning, every
// view's `render` and then the shared pool's draw, on the do-nothing GL (the engine's own
// share, the budget) and on real GL. Budget: median under 1 ms, 5 % of the 20 ms frame;
// "draws" is the draw calls per frame (one for all mobs); "allocations" counts the heap
// allocations of one frame once every mob has drawn, "allocations_in_render" those of the
// views' `render` calls alone; "cpu_median_ms" is the median of the frame's own CPU time (the
// thread's), which the machine's load does not stretch. The spawn skins' case: 200 spawn skins in iron armour, each in
// its slot of the skin texture, and one ender dragon, drawn by two pools ("spawnskin" and "mob"):
// two draw calls. As built, nothing moves: the views draw the same records every frame (only the
// flame's picture rolls). The walking case is the same crowd walking left: every spawn skin's
// record holds the walk (its walk cycle and leg placements advance every frame) and every view
// moves a little to the left each frame, so no placement is the one of the frame before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "CountingAllocator.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/EntityPool.hpp"
#include "skins/Skin.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;
constexpr double BUDGET_MS = 1.0;
const char* const KINDS[] = {"zombie", "creeper", "spider", "wolf",      "magmacube",
                             "squid",  "bat",     "blaze",  "snowgolem", "rabbit"};
const char* const MORE_KINDS[] = {"pig",   "cow",   "sheep",     "chicken",  "skeleton",
                                  "ghast", "slime", "nethereye", "enderman", "zombiepigman"};

quorant::Dyn itemOf(const char* type) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()});
}

void drawKinds(benchmark::State& state, const char* const (&kinds)[10], bool spawnskins = false, bool walking = false) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  quorant::AssetManager::loadImage("assets/images/world/mobs.png", std::string("mobs"));
  quorant::AssetManager::waitForDecodes();
  quorant::Random::reset(7);
  auto scene = quorant::makeRef<quorant::Scene>(552, 414);
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 64;
  world->worldHeight = 64;
  {
    auto game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(32, -32);
    game->zoom = 30;
    int holding = 0;
    if (spawnskins) {
      world->loadedSkins.set(
          "s", quorant::Dyn::instance(quorant::makeRef<varnel::Skin>(quorant::makeRef<quorant::Image>(272, 22))));
      world->mobs.set("dragon", varnel::Entity_Mob::prepareMobData(*game, "enderdragon", "dragon", 26, -30, 20));
    }
    for (int32_t i = 0; i < 200; ++i) {
      const std::string id = "mob" + std::to_string(i);
      const std::string kind = spawnskins ? "spawnskin" : kinds[i % 10];
      quorant::Dyn record =
          varnel::Entity_Mob::prepareMobData(*game, kind, id, 24 + (i % 20) * 0.8, -28 - (i / 20) * 0.7, 20);
      if (spawnskins) {
        record.set("skin", quorant::Dyn("s"));
        record.set("armor", quorant::Dyn::array(
                                {itemOf("IronCap"), itemOf("IronShirt"), itemOf("IronPants"), itemOf("IronShoes")}));
        if (walking) {
          record.set("keys", quorant::Dyn::record({{"left", quorant::Dyn(true)}}));
          record.set("speedX", quorant::Dyn(-3.0));
        }
      }
      if (kind == "enderman") record.set("handItems", quorant::Dyn::array({itemOf("dt")}));
      if (kind == "zombiepigman") record.set("handItems", quorant::Dyn::array({itemOf("GoldSword")}));
      // The kinds that draw what they hold.
      if (kind == "enderman" || kind == "zombiepigman") ++holding;
      if (i % 3 == 0) world->burningEntities.set(id, quorant::Dyn(true));
      world->mobs.set(id, record);
    }
    game->runWorldLogic();  // the views are made and draw once
    std::vector<quorant::Ref<varnel::Entity_Mob>> views;
    for (const std::string& id : world->mobs.keys())
      if (auto view = game->getMob(id)) views.push_back(view);
    const bool real = state.range(0) != 0;
    size_t renderAllocations = 0;
    auto frame = [&] {
      scene->clear();
      const size_t before = bench_alloc::count.load();
      for (auto& view : views) {
        if (walking) view->movieX -= 0.05;
        view->render();
      }
      renderAllocations = bench_alloc::count.load() - before;
      for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
      scene->render();
      if (real) gl->finish();
      ++world->tick;
    };
    frame();
    const quorant::GLContext::Counts before = gl->counts();
    std::vector<double> ms, cpu;
    size_t allocations = 0, renderPeak = 0;
    for (auto _ : state) {
      const size_t allocatedBefore = bench_alloc::count.load();
      const double cpuStart = varnel_bench::threadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      frame();
      const auto end = std::chrono::steady_clock::now();
      const double cpuEnd = varnel_bench::threadCpuMs();
      // The frame's own allocations, before the timings' lists grow.
      allocations = std::max(allocations, bench_alloc::count.load() - allocatedBefore);
      ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      cpu.push_back(cpuEnd - cpuStart);
      renderPeak = std::max(renderPeak, renderAllocations);
    }
    const quorant::GLContext::Counts after = gl->counts();
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["mobs"] = static_cast<double>(views.size());
    state.counters["holding"] = static_cast<double>(holding);
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = median;
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
    state.counters["median_share_of_budget_%"] = median / BUDGET_MS * 100;
    state.counters["draws"] = static_cast<double>(after.draws - before.draws) / static_cast<double>(ms.size());
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocations_in_render"] = static_cast<double>(renderPeak);
  }
  quorant::AssetManager::reset();
}
void BM_MobKindsDraw(benchmark::State& state) { drawKinds(state, KINDS); }
void BM_MoreMobKindsDraw(benchmark::State& state) { drawKinds(state, MORE_KINDS); }
void BM_SpawnskinsAndDragonDraw(benchmark::State& state) { drawKinds(state, KINDS, true); }
void BM_WalkingSpawnskinsAndDragonDraw(benchmark::State& state) { drawKinds(state, KINDS, true, true); }
BENCHMARK(BM_MobKindsDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_MoreMobKindsDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_SpawnskinsAndDragonDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_WalkingSpawnskinsAndDragonDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
