// The item slots of the inventory page against the frame's budget (20 ms a frame): every frame
// the screen reads each slot of its open page from its store (`refetchItem`), so one frame's
// refetch of the page's 56 slots (45 inventory cells, 4 armour, the 2 x 2 grid and its output,
// the trash and the dragger) should stay within 1 ms, 5 % of the frame. The inventory is full of
// mixed stacks: blocks, worn tools, an enchanted sword, potions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "render/Textures.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

Dyn slotBenchStack(const char* type, int32_t count, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), std::move(extras)});
}

void BM_RefetchInventoryPage(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::buildAtlasOnce();
  auto world = std::make_shared<varnel::World>();
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  auto game = std::make_shared<varnel::Game>(world, scene);

  const Dyn sharp = Dyn::record({{"sharpness2", Dyn("enchant")}});
  const Dyn potion = Dyn::record({{"type", Dyn("swiftness")}});
  for (int32_t i = 0; i < 45; ++i) {
    Dyn item;
    switch (i % 6) {
      case 0: item = slotBenchStack("dt", 1 + i); break;
      case 1: item = slotBenchStack("WoodenPickaxe", 1, i); break;
      case 2: item = slotBenchStack("IronSword", 1, 3, sharp); break;
      case 3: item = slotBenchStack("potion", 1, 0, potion); break;
      case 4: item = slotBenchStack("r", 64); break;
      default: item = varnel::ItemView::emptyItem(); break;
    }
    world->setInventoryItem(i, item);
  }

  auto slots = quorant::makeRef<quorant::QuadPoolEntity>();
  auto items = varnel::Textures::makeAtlasPool();
  auto counts = quorant::makeRef<quorant::QuadPoolEntity>();
  std::vector<quorant::Ref<varnel::ItemSlot>> page;
  auto add = [&](std::string name, int32_t number, varnel::ItemSlot::Fetch fetch) {
    const double x = 20 + 18.0 * static_cast<double>(page.size() % 9);
    const double y = 20 + 18.0 * static_cast<double>(page.size() / 9);
    auto s = quorant::makeRef<varnel::ItemSlot>(slots, items, counts, x, y, 1, game.get(), world.get(), Dyn(),
                                                std::move(fetch));
    s->name = std::move(name);
    s->number = number;
    game->inventario->inventorySlots[s->name] = s;
    page.push_back(s);
  };
  for (int32_t i = 0; i < 45; ++i)
    add("i" + std::to_string(i + 1), i, [w = world.get(), i] { return w->inventoryItem(i); });
  for (int32_t i = 0; i < 4; ++i)
    add("a" + std::to_string(i + 1), i, [w = world.get(), i] { return w->armorsAsItem(i); });
  for (int32_t i = 0; i < 4; ++i) add("c" + std::to_string(i + 1), i, nullptr);
  for (const char* name : {"output", "trashItem", "dragger"}) add(name, -1, nullptr);
  page[49]->setItem(slotBenchStack("IronSword", 1, 0, sharp));  // enchanted, in a cell without a store

  for (auto _ : state) {
    for (const auto& s : page) s->refetchItem();
    ++world->tick;
  }
  state.counters["slots"] = benchmark::Counter(static_cast<double>(page.size()));
}
BENCHMARK(BM_RefetchInventoryPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
