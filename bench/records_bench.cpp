// The record-backed entities per frame in a generated world, against their budget of 0.5 ms
// (2.5 % of the 20 ms frame): 200 experience orbs in view (half of them within the player's
// pull), 100 falling blocks (10 of them lit TNT), 50 splash potions in flight and 10 ender
// crystals, each running and drawing its frame. Between frames (outside the measure) every
// record is put back where it started, so nothing lands, shatters, is collected or explodes and
// every frame does the same work. "draws" counts the draw calls of the four pools: one each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "renderers/EntityPool.hpp"
#include "entities/Entity_Base.hpp"
#include "world/FallingBlockRecord.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "entities/XpOrbRecord.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr double BUDGET_MS = 0.5;

struct Kept {
  Dyn map;
  std::string id;
  Dyn start;
};

void BM_RecordEntitiesPerFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::CountingGL::over(platform::GLApi::stub(), false);
  varnel_bench::UseGL use(gl);
  varnel_bench::freshBlockTable();
  varnel_bench::buildAtlasOnce();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    world->sceneNum = 3;  // crystals have views in the End only
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    const double px = world->worldX;
    const double top = world->worldY - 6;  // in the air over the player

    std::vector<Kept> kept;
    const auto keep = [&](const Dyn& map, const std::string& id, const Dyn& record) {
      map.set(id, record);
      kept.push_back({map, id, quorant::Helpers::clone(record)});
    };
    for (int32_t i = 0; i < 200; ++i) {
      // Half within 4 blocks of the player (pulled), half beyond.
      // Half from 1.45 to 3.9 blocks left of the player (pulled, never reaching it), half beyond 5.
      const double x = i < 100 ? px - 3.9 + (i % 50) * 0.05 : px + 5 + (i % 50) * 0.08;
      const std::string id = quorant::cat("xpOrb", i);
      keep(world->xpOrbs, id, varnel::XpOrbRecord::make(id, x, world->worldY - 1.3 - 2.5 * (i / 50 % 2), 0, 0,
                                                        Dyn(3), 15000));
    }
    for (int32_t i = 0; i < 100; ++i) {
      const int32_t cx = static_cast<int32_t>(px) - 8 + i % 17;
      const int32_t cy = static_cast<int32_t>(-top) + i / 17;
      const Dyn record = i < 10 ? varnel::FallingBlockRecord::litTNT(i, cx, cy, 0.5)
                                : varnel::FallingBlockRecord::make(i, i % 3 == 0 ? "anvil" : "sd", cx + 0.5, -cy - 0.5);
      keep(world->fallingBlocks, varnel::FallingBlockRecord::recordKey(i), record);
    }
    for (int32_t i = 0; i < 50; ++i) {
      using P = varnel::SplashPotionRecord;
      keep(world->splashPotions, quorant::cat("splashPotion", i),
           Dyn::record({{P::X, px - 8 + i * 0.3}, {P::Y, top - 2}, {P::SPEED_X, 3.0}, {P::SPEED_Y, -2.0},
                        {P::ROTATION, 0.3}, {P::TIMER, 0}, {P::SHOT_BY, "char"}, {P::COOLDOWN, 0},
                        {P::TYPE, i % 2 ? "healing" : "leaping"}, {P::EFFECTS, Dyn::array()},
                        {P::SHOW_PARTICLES, true}}));
    }
    for (int32_t i = 0; i < 10; ++i)
      world->enderCrystals.set(quorant::cat("c", i), varnel::EnderCrystalRecord::make(
                                                         static_cast<int32_t>(px) - 9 + 2 * i, static_cast<int32_t>(-top) + 4));
    game->runWorldLogic();  // the views are made, run and drawn once
    std::vector<quorant::Ref<varnel::Entity_Base>> views;
    for (const std::string& id : world->entities.keys())
      if (auto* v = dynamic_cast<varnel::Entity_Base*>(&world->entities.get(id).object()))
        if (v->entityType == "xpOrb" || v->entityType == "fallingBlock" || v->entityType == "splashPotion" ||
            v->entityType == "enderCrystal")
          views.emplace_back(v);
    const auto restore = [&] {
      for (const Kept& k : kept) {
        const Dyn now = k.map.get(k.id);
        if (now.isArray())
          for (size_t e = 0; e < k.start.size(); ++e) now.set(static_cast<int32_t>(e), k.start.get(static_cast<int32_t>(e)));
        else if (now.isKeyed())
          for (const std::string& key : k.start.keys()) now.set(key, k.start.get(key));
      }
      for (int32_t i = 0; i < 10; ++i) world->litTNTFuses.set(varnel::FallingBlockRecord::playingTNTKey(i), Dyn(10));
    };

    std::vector<double> ms;
    for (auto _ : state) {
      restore();
      ++world->tick;
      const auto start = std::chrono::steady_clock::now();
      for (const quorant::Ref<varnel::Entity_Base>& v : views) v->run();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
    // The draw calls of the entities' pools alone.
    scene->clear();
    const quorant::GLContext::Counts before = gl->counts();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    const quorant::GLContext::Counts after = gl->counts();
    state.counters["draws"] = static_cast<double>(after.draws - before.draws);
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["records"] = static_cast<double>(world->xpOrbs.size() + world->fallingBlocks.size() +
                                                    world->splashPotions.size() + world->enderCrystals.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_RecordEntitiesPerFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
