// The entity pass of a busy generated world, per frame, against its budget of 0.4 ms (2 % of the
// 20 ms frame): 200 mobs of mixed kinds, 100 carts on a rail round the player (half of them in
// view, so they move), and 300 other records (balloons, arrows, drops). The first pass, which
// makes the views, is left out; every measured pass finds each record's view and runs every view.
// "allocations" counts the heap allocations of one pass (the snapshots of the maps' keys).
//
// Every record is given what keeps it in the world through the timed passes, so that each pass
// runs all 600 views ("views" and "records" say so after the last; a record lost on the way
// fails the run): the player is in creative mode at night, so that no hostile kind hunts (no
// creeper blows up the rail, no skeleton shoots) and none burns in the sun, while every kind
// still runs its whole tick; each balloon has its full life and is tied to a mob's back (a free
// one pops after 30 s of flight); arrows lie at rest and drops on the ground, all out of the
// player's reach; and the passes are fewer than a resting arrow's minute (3,000 frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "CountingAllocator.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/MobRecord.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"

namespace {

constexpr double BUDGET_MS = 0.4;
// Timed passes: fewer than the frames a resting arrow lies (a minute at 50 fps).
constexpr int64_t PASSES = 2500;
constexpr size_t RECORDS = 600;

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
    world->gamemode = 1;  // creative
    world->tim = 60;      // night
    // A level rail for 100 columns round the player, six rows over its feet on a bridge of stone
    // (through any hill in its way), a cart on each: none rolls off a step of the ground.
    const int32_t y = static_cast<int32_t>(std::floor(-world->worldY)) + 6;
    for (int32_t i = 0; i < 100; ++i) {
      const int32_t x = px - 50 + i;
      world->setFG(x, y - 1, "r");
      world->setFG(x, y + 1, "air");
      world->setFG(x, y, "rail");
      world->states.set(x, y, quorant::Dyn::array({quorant::Dyn(1)}));
      world->carts.set(quorant::cat("cart", i), quorant::Dyn::record({{"x", x + 0.5},
                                                                      {"y", -y - 0.1},
                                                                      {"speedX", i % 2 ? 1.5 : -1.5},
                                                                      {"speedY", 0},
                                                                      {"onRail", 1}}));
    }
    static const char* const KINDS[] = {"pig", "cow", "sheep", "zombie", "skeleton", "chicken", "spider", "creeper"};
    std::vector<std::string> mobs;
    for (int32_t i = 0; i < 200; ++i) {
      const int32_t x = px - 100 + i;
      mobs.push_back(varnel::Entity_Mob::spawnMob(*game, KINDS[i % 8], x + 0.5, -varnel_bench::surface(*world, x)));
      // A named mob never despawns.
      varnel::MobRecord(world->mobs.get(mobs.back()))
          .set(varnel::MobRecord::NAME, quorant::Dyn(quorant::cat("Mob ", i)));
    }
    const double balloonLife = varnel::BlockData::get("bl", varnel::BlockProp::LIFE).asFloat();
    for (int32_t i = 0; i < 100; ++i) {
      // Fifty columns on either side of the player, none within four of it.
      const int32_t column = i < 50 ? px - 54 + i : px + 5 + (i - 50);
      const double x = column + 0.5;
      const double ground = -varnel_bench::surface(*world, column);
      // The top of the first block below that nothing walks through (not a plant).
      int32_t solid = varnel_bench::surface(*world, column) - 1;
      while (solid > 0 &&
             varnel::BlockTraits::isTrue(world->getFG(column, solid), varnel::BlockProp::WALK_THROUGH_BLOCK))
        --solid;
      const varnel::MobRecord mob(world->mobs.get(mobs[static_cast<size_t>(2 * i)]));
      using B = varnel::BalloonRecord;
      const quorant::Dyn tie = quorant::Dyn::record(
          {{B::ATTACHED_TYPE, quorant::Dyn(B::ATTACHED_TO_MOB)}, {B::ATTACHED_ID, quorant::Dyn(mob.id())}});
      world->balloons.set(
          quorant::cat("balloon", i),
          quorant::Dyn::record({{B::X, mob.x()}, {B::Y, mob.y() - 3}, {B::LIFE, balloonLife}, {B::ATTACHED, tie}}));
      world->arrows.set(
          quorant::cat("arrow", i),
          quorant::Dyn::record({{"x", x}, {"y", -(solid + 1) + 0.05}, {varnel::ProjectileRecord::TIMER, 0}}));
      world->drops.set(quorant::cat("drop", i),
                       quorant::Dyn::array({quorant::Dyn(x), quorant::Dyn(ground - 0.5), quorant::Dyn("dt"),
                                            quorant::Dyn(0), quorant::Dyn(0), quorant::Dyn(1)}));
    }
    // Every record set up, to be found again after the timed passes (a chicken's egg or a sheep's
    // wool may add a drop on the way: new records are not counted).
    const std::vector<quorant::Dyn*> maps{&world->mobs, &world->carts, &world->balloons, &world->arrows, &world->drops};
    std::vector<std::pair<const quorant::Dyn*, std::string>> setUp;
    for (const quorant::Dyn* map : maps)
      for (const std::string& key : map->keys()) setUp.emplace_back(map, key);
    auto lived = [&] {
      size_t n = 0;
      for (const auto& [map, key] : setUp) n += map->has(key);
      return n;
    };
    game->runWorldLogic();  // the views are made

    std::vector<double> ms;
    long allocated = 0;
    for (auto _ : state) {
      // The frame raises the world's tick before its entity pass (the counts by tick run off it).
      ++world->tick;
      const long before = static_cast<long>(bench_alloc::count.load());
      const auto start = std::chrono::steady_clock::now();
      game->runWorldLogic();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      allocated = static_cast<long>(bench_alloc::count.load()) - before;
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
    state.counters["records"] = static_cast<double>(lived());
    state.counters["views"] = static_cast<double>(world->entities.size());
    if (setUp.size() != RECORDS || lived() != RECORDS)
      state.SkipWithError(quorant::cat("records left the world during the timed passes: ", lived(), " of ",
                                       setUp.size(), " lived (mobs ", world->mobs.size(), ", carts ",
                                       world->carts.size(), ", balloons ", world->balloons.size(), ", arrows ",
                                       world->arrows.size(), ", drops ", world->drops.size(), ")")
                              .c_str());
    state.counters["allocations"] = static_cast<double>(allocated);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_EntityPass)->Unit(benchmark::kMicrosecond)->Iterations(PASSES);

}  // namespace

BENCHMARK_MAIN();
