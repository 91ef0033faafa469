// The item slots of the inventory page against the frame's budget (20 ms a frame): every frame
// the screen reads each slot of its open page from its store (`refetchItem`), so one frame's
// refetch of the page's 56 slots (45 inventory cells, 4 armour, the 2 x 2 grid and its output,
// the trash and the dragger) should stay within 1 ms, 5 % of the frame; the slots' pointer
// handling with both tooltip boxes within 0.5 ms, 2.5 %. The inventory is full of mixed stacks:
// blocks, worn tools, an enchanted sword, potions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

Dyn slotBenchStack(const char* type, int32_t count, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), std::move(extras)});
}

// The inventory page's 56 slots on one world screen: the inventory full of mixed stacks, an
// enchanted sword in a grid cell.
struct InventoryPage {
  std::shared_ptr<varnel::World> world = std::make_shared<varnel::World>();
  std::shared_ptr<varnel::Game> game;
  std::vector<quorant::Ref<varnel::ItemSlot>> page;

  explicit InventoryPage(quorant::Ref<quorant::Scene> scene) {
    game = std::make_shared<varnel::Game>(world, std::move(scene));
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
    // The screen reads every slot from its store each frame before the pointer pass; without it
    // a slot still holds the empty value it was made with and shows no tooltip.
    for (const auto& s : page) s->refetchItem();
  }
};

void BM_RefetchInventoryPage(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::buildAtlasOnce();
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  InventoryPage inventory(scene);
  for (auto _ : state) {
    for (const auto& s : inventory.page) s->refetchItem();
    ++inventory.world->tick;
  }
  state.counters["slots"] = benchmark::Counter(static_cast<double>(inventory.page.size()));
}
BENCHMARK(BM_RefetchInventoryPage)->Unit(benchmark::kMicrosecond);

// One frame of the page's pointer handling: every slot's checkInteraction with the pointer
// resting on a filled cell (its tooltip lines made), then both tooltip boxes drawn: the bottom
// one with a small recipe and the right one with a hunt of five. "frameShare" is the frame's
// time as a share of the 20 ms frame; the budget is 2.5 % (0.5 ms).
void BM_CheckInteractionInventoryPage(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  varnel_bench::buildAtlasOnce();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<varnel::Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
    InventoryPage inventory(app->scene);
    varnel::Game& game = *inventory.game;
    inventory.world->gamemode = 0;
    const varnel::ItemSlot& hovered = *inventory.page[2];  // an enchanted sword
    app->mouse = quorant::Point(hovered.x, hovered.y);
    const Dyn recipe = Dyn::array({slotBenchStack("wp", 1), slotBenchStack("wp", 1), slotBenchStack("wp", 1),
                                   slotBenchStack("wp", 1), slotBenchStack("craft", 1)});
    auto hunted = [](const char* type) {
      auto item = std::make_shared<varnel::Scavenger_Item>(type);
      item->item = slotBenchStack(type, 1);
      return item;
    };
    varnel::ScavengerManager::items = {hunted("dt"), hunted("wp"), nullptr, hunted("r"), hunted("st")};
    const Dyn markers = Dyn::array({Dyn(true), Dyn(true), Dyn(true), Dyn(), Dyn()});
    for (auto _ : state) {
      app->scene->clear();
      for (const auto& s : inventory.page) s->checkInteraction();
      game.showBottomTooltip("Crafting Table", std::string("4 planks"), varnel::RECIPE_TYPE::SMALL_CRAFTING, recipe);
      game.showRightTooltip("Alex", quorant::Point(400, 100), markers);
      ++inventory.world->tick;
      ++app->tick;
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tooltipLines"] = benchmark::Counter(static_cast<double>(game.inventario->tooltipText.size()));
    inventory.page.clear();
  }
  varnel::ScavengerManager::reset();
  varnel::TextCache::resetStatics();
  varnel::BlockData::reset();
}
BENCHMARK(BM_CheckInteractionInventoryPage)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
