// The chest frame against its budget, 10 % of the 20 ms frame (2 ms): a chest in creative mode
// with all 74 slots filled (the 45 of the inventory, the chest's 27, the trash slot and the item on
// the pointer), updated (every slot's refresh from its store and pointer handling, the titles) and
// drawn. The furnace and the brewing stand, whose gauges are rewritten every frame, run beside it
// for comparison. "draws" counts the draw calls per frame. Argument 0 runs on GL functions that do
// nothing (the engine's share), 1 on the real context, rendered and waited for.
#include <benchmark/benchmark.h>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Dyn.hpp"
#include "ui/TextCache.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellMap.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

const char* const TYPES[] = {"dt", "cs", "wp", "r", "IronPickaxe", "IronSword", "th", "cl", "DiamondSword"};

Dyn stackOf(int32_t i) {
  return varnel_bench::benchStack(TYPES[i % 9], i % 9 >= 4 && i % 9 <= 5 ? 1 : 1 + i % 64, i % 9 == 4 ? 140 : 0);
}

enum class Container { CHEST, FURNACE, STAND };

struct ContainerBenchWorld : varnel_bench::ScreenBenchWorld {
  explicit ContainerBenchWorld(Container kind) {
    for (int32_t i = 0; i < 45; ++i) world->inventoryList.set(i, stackOf(i));
    world->gamemode = 1;
    const char* block = kind == Container::CHEST ? "chest" : kind == Container::FURNACE ? "oven" : "brew";
    world->setFG(32, 14, block);
    start();
    varnel::Inventory& screen = *game->inventario;
    const std::string key = varnel::CellMap::positionKey(32, 14);
    screen.craftCoords = {32, 14};
    if (kind == Container::CHEST) {
      Dyn list = Dyn::array();
      for (int32_t i = 0; i < 27; ++i) list.push(stackOf(i + 3));
      world->chests.set(32, 14, list);
      screen.chest = key;
      screen.gotoAndStop("chest");
      screen.slot("trashItem")->setItem(stackOf(2));
      screen.slot("dragger")->setItem(stackOf(1));
    } else if (kind == Container::FURNACE) {
      world->toSmelt.set(32, 14,
                         varnel::FurnaceRecord::make(stackOf(0), stackOf(7), Dyn(6), Dyn(50), Dyn(80), stackOf(1)));
      screen.smelter = key;
      screen.gotoAndStop("smelt");
    } else {
      const Dyn water = Dyn::array({Dyn("potion"), Dyn(1), Dyn(0), Dyn::record({{"type", Dyn("water")}})});
      world->toBrew.set(
          32, 14,
          varnel::BrewingStandRecord::make(varnel_bench::benchStack("nw", 3), varnel_bench::benchStack("bp", 2), Dyn(7),
                                           Dyn(15), Dyn::array({water, water, water})));
      screen.brewer = key;
      screen.gotoAndStop("brew");
    }
  }
};

void frames(benchmark::State& state, Container kind) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    ContainerBenchWorld bench(kind);
    varnel_bench::measureScreenFrames(state, bench, gl, [&bench] { bench.game->inventario->update(); });
    state.counters["slots"] = benchmark::Counter(static_cast<double>(bench.game->inventario->inventorySlots.size()));
  }
  varnel::TextCache::resetStatics();
}

void BM_ChestFrame(benchmark::State& state) { frames(state, Container::CHEST); }
BENCHMARK(BM_ChestFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FurnaceFrame(benchmark::State& state) { frames(state, Container::FURNACE); }
BENCHMARK(BM_FurnaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BrewingFrame(benchmark::State& state) { frames(state, Container::STAND); }
BENCHMARK(BM_BrewingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
