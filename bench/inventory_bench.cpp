// The inventory screen against its budget, 10 % of the 20 ms frame (2 ms): the inventory frame
// with all 45 slots filled, the worn armour, a crafting grid and a tooltip, updated (refresh
// and pointer handling of every slot, the titles, the tooltip) and drawn. "draws" counts the draw
// calls per frame. Argument 0 runs on GL functions that do nothing (the engine's share), 1 on the
// real context, rendered and waited for. The switch from the inventory to the crafting table
// (the layout pass: 55 slots removed, 56 made) is measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Scene.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr double FRAME_MS = 20;

struct InventoryBenchWorld : varnel_bench::ScreenBenchWorld {
  InventoryBenchWorld() {
    const char* types[] = {"dt", "cs", "wp", "r", "IronPickaxe", "IronSword", "th", "cl", "DiamondSword"};
    for (int32_t i = 0; i < 45; ++i)
      world->inventoryList.set(i, varnel_bench::benchStack(types[i % 9], 1 + i % 64, i % 9 == 4 ? 140 : 0));
    world->armors = Dyn::array({Dyn::array({Dyn("DiamondCap"), Dyn(0), Dyn::record()}),
                                Dyn::array({Dyn("DiamondShirt"), Dyn(0), Dyn::record()}),
                                Dyn::array({Dyn("DiamondPants"), Dyn(0), Dyn::record()}),
                                Dyn::array({Dyn("DiamondShoes"), Dyn(0), Dyn::record()})});
    start();
    game->inventario->gotoAndStop(2);
    game->inventario->slot("c1")->setItem(varnel_bench::benchStack("wd", 3));
    // Over "i12", a stack of cobblestone: its tooltip shows every frame.
    app->mouse = quorant::Point(206, 189);
  }
};

void BM_InventoryFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    InventoryBenchWorld bench;
    varnel_bench::measureScreenFrames(state, bench, gl, [&bench] { bench.game->inventario->update(); });
  }
  varnel::TextCache::resetStatics();
}
BENCHMARK(BM_InventoryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One switch from the inventory to the crafting table and back: two layout passes.
void BM_InventoryLayoutPass(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    InventoryBenchWorld bench;
    for (auto _ : state) {
      bench.game->inventario->gotoAndStop(3);
      bench.game->inventario->gotoAndStop(2);
    }
    state.counters["share_of_frame_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * FRAME_MS /
                                                                1000 / 100,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
}
BENCHMARK(BM_InventoryLayoutPass)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
