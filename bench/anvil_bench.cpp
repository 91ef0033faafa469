// The enchanting table's and the anvil's frames against their budget, 10 % of the 20 ms frame
// (2 ms) each: the table with three full offers (four six-letter words each, the book open) and
// the anvil with a damaged sword, its ingots and a typed name, updated (every slot's refresh and
// pointer handling, the titles, the offer buttons or the cross and the rename field) and drawn.
// "draws" counts the draw calls per frame. Argument 0 runs on GL functions that do nothing (the
// engine's share), 1 on the real context, rendered and waited for.
#include <benchmark/benchmark.h>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Random.hpp"
#include "ui/TextCache.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace {

struct TableBenchWorld : varnel_bench::ScreenBenchWorld {
  explicit TableBenchWorld(bool anvil) {
    const char* types[] = {"dt", "cs", "wp", "r", "IronPickaxe", "IronSword", "th", "cl", "DiamondSword"};
    for (int32_t i = 0; i < 45; ++i)
      world->inventoryList.set(i, varnel_bench::benchStack(types[i % 9], 1 + i % 64, i % 9 == 4 ? 140 : 0));
    world->experience = 5000;
    world->setFG(32, 14, anvil ? "anvil" : "enchant");
    start();
    varnel::Inventory& screen = *game->inventario;
    screen.craftCoords = {32, 14};
    if (anvil) {
      screen.dispenseName = varnel::CellMap::positionKey(32, 14);
      screen.gotoAndStop("anvil");
      screen.slot("ai2")->setItem(varnel_bench::benchStack("ii", 5, 0));
      screen.slot("ai1")->setItem(varnel_bench::benchStack("IronSword", 1, 125));
      screen.inventoryAnvilInput->set_text("Fang of the North");
      return;
    }
    screen.totalBooks = 15;
    screen.gotoAndStop("enchant");
    // Every word the sixth, "evolve": offers of 28 characters, 24 runes each.
    static constexpr double DRAWS[] = {0.5, 0.5, 0.99, 5.5 / 25, 5.5 / 25, 5.5 / 25, 5.5 / 25};
    quorant::Random::setSource([n = 0]() mutable { return DRAWS[n++ % 7]; });
    screen.slot("enchant")->setItem(varnel_bench::benchStack("IronSword", 1, 0));
    quorant::Random::reset();
    for (int i = 0; i < 16; ++i) screen.update();
  }
};

void frames(benchmark::State& state, bool anvil) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    TableBenchWorld bench(anvil);
    varnel_bench::measureScreenFrames(state, bench, gl, [&bench] { bench.game->inventario->update(); });
  }
  varnel::TextCache::resetStatics();
}

void BM_EnchantingFrame(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_EnchantingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AnvilFrame(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_AnvilFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
