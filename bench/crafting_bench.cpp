// The crafting grid's matcher against the frame's budget (20 ms a frame). Every change of a grid
// cell runs it, and taking a result runs it again:
// - a 3 x 3 grid that matches nothing walks the whole table of 358 recipes: within 20 us;
// - a player quick-crafting 64 times in one frame (each take uses up a set and runs the matcher
//   on what is left, and a cell's change runs it once more): within 1 ms, 5 % of the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "crafting/CraftingGrid.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

Dyn craftBenchStack(const char* type, int32_t count, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(0), std::move(extras)});
}

// A world screen whose inventory screen shows the crafting table's 3 x 3 grid.
struct CraftingTable {
  std::shared_ptr<varnel::World> world = std::make_shared<varnel::World>();
  std::shared_ptr<varnel::Game> game;
  std::vector<quorant::Ref<varnel::ItemSlot>> slots;

  explicit CraftingTable(quorant::Ref<quorant::Scene> scene) {
    game = std::make_shared<varnel::Game>(world, std::move(scene));
    varnel::Inventory& screen = *game->inventario;
    screen.setCraftingGrid(3);
    auto pool = quorant::makeRef<quorant::QuadPoolEntity>();
    auto items = varnel::Textures::makeAtlasPool();
    for (int32_t n = 1; n <= 10; ++n) {
      auto s = quorant::makeRef<varnel::ItemSlot>(pool, items, pool, 20.0 * n, 20, 1, game.get(), world.get());
      s->name = n == 10 ? "output" : "c" + std::to_string(n);
      screen.inventorySlots[s->name] = s;
      slots.push_back(s);
    }
  }
  varnel::ItemSlot& cell(int32_t n) { return *slots[static_cast<size_t>(n - 1)]; }
};

// Eight cells of mixed, coloured and worn items that no recipe takes.
void BM_GridMatchingNothing(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  varnel_bench::buildAtlasOnce();
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  CraftingTable table(scene);
  const char* types[] = {"cloth", "wp", "dye", "ii", "gs", "WoodenPickaxe", "paper", "bed"};
  for (int32_t n = 1; n <= 8; ++n)
    table.cell(n).setItem(craftBenchStack(types[n - 1], 3, Dyn::record({{"type", Dyn("red")}})));
  varnel::Inventory& screen = *table.game->inventario;
  for (auto _ : state) screen.doWhatYouDoWithWheatThins();
  if (!table.cell(10).empty) state.SkipWithError("the grid made something");
  state.counters["recipes"] = benchmark::Counter(static_cast<double>(table.game->tables.recipes->size()));
}
BENCHMARK(BM_GridMatchingNothing)->Unit(benchmark::kMicrosecond);

// 64 takes of four planks from a log stack; each take's cell change and the take itself run the
// matcher. "frameShare" is the 64 takes' time as a share of the 20 ms frame: the budget is 5 %.
void BM_QuickCraft64(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  varnel_bench::buildAtlasOnce();
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  CraftingTable table(scene);
  for (auto _ : state) {
    state.PauseTiming();
    table.cell(5).setItem(craftBenchStack("wd", 64));
    state.ResumeTiming();
    for (int32_t i = 0; i < 64; ++i) table.cell(10).takeCraftingItem();
  }
  if (!table.cell(5).empty) state.SkipWithError("the logs were not used up");
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuickCraft64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
