// The creative item library against its budget, 10 % of the 20 ms frame (2 ms): page 2 of the
// "Building Blocks" tab (45 catalogue items made anew every frame, the hotbar, buttons, tabs and a
// tooltip), and a page of search results ("stone"), updated and drawn. "draws" counts the draw
// calls per frame. Argument 0 runs on GL functions that do nothing (the engine's share), 1 on the
// real context, rendered and waited for. One search over the 470 names is measured apart.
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

struct LibraryBenchWorld : varnel_bench::ScreenBenchWorld {
  LibraryBenchWorld() {
    const char* types[] = {"dt", "cs", "wp", "r", "IronPickaxe", "IronSword", "th", "cl", "DiamondSword"};
    for (int32_t i = 0; i < 9; ++i) world->inventoryList.set(i, varnel_bench::benchStack(types[i], 1 + i));
    world->gamemode = 1;
    start();
    game->inventario->gotoAndStop(9);
    // Over the tab strip: the tab's tooltip shows every frame.
    app->mouse = quorant::Point(200, 80);
  }
};

void BM_LibraryFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    LibraryBenchWorld bench;
    varnel::Inventory& inv = *bench.game->inventario;
    if (state.range(1) == 0) {
      inv.page = 2;
    } else {
      inv.setSearchOpen(true);
      inv.inventoryCreativeSearchText->setText("stone");
      inv.searchTextChange();
      inv.lastSearchText = "stone";
    }
    varnel_bench::measureScreenFrames(state, bench, gl, [&inv] { inv.update(); });
    state.counters["results"] = benchmark::Counter(static_cast<double>(inv.currentItems.size()));
  }
  varnel::TextCache::resetStatics();
}
// (GL, view): view 0 is page 2 of the first tab, 1 a page of search results.
BENCHMARK(BM_LibraryFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

// One search over the names of the 470 entries (the text changed).
void BM_LibrarySearch(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    LibraryBenchWorld bench;
    varnel::Inventory& inv = *bench.game->inventario;
    inv.setSearchOpen(true);
    inv.inventoryCreativeSearchText->setText("stone");
    for (auto _ : state) {
      inv.searchTextChange();
      benchmark::DoNotOptimize(inv.currentItems.size());
    }
    state.counters["share_of_frame_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_MS /
                                                                1000 / 100,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
}
BENCHMARK(BM_LibrarySearch)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
