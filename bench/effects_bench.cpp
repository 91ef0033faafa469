// One frame of status effects: the player's and those of 200 mobs, three effects each (poison,
// regeneration and speed, with swirl particles), as the world frame and the mob routine run
// them. Reported per frame as a share of the 20 ms frame; the budget is under 1 %.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr double EFFECTS_FRAME_MS = 20.0;
constexpr int32_t EFFECTS_MOBS = 200;

void BM_ManageEffectsPlayerAnd200Mobs(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  {
    auto world = std::make_shared<varnel::World>();
    world->worldWidth = 100;
    world->worldHeight = 40;
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene);
    std::vector<std::string> ids;
    for (int32_t i = 0; i < EFFECTS_MOBS; ++i) {
      std::string id = "pig" + std::to_string(i);
      world->mobs.set(id, Dyn::record({{"type", "pig"}, {"x", 10.0 + i % 50}, {"y", -20.0}, {"health", 5}}));
      ids.push_back(id);
    }
    auto give = [&](std::string_view target) {
      // Long enough never to end during the run; given again when it would.
      game->addEffect(target, "poison", 1000000, 1, true, true);
      game->addEffect(target, "regeneration", 1000000, 1, true, true);
      game->addEffect(target, "speed", 1000000, 1, true, true);
    };
    give("char");
    for (const std::string& id : ids) give(id);
    std::vector<double> ms;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      ++world->tick;
      game->manageEffects("char");
      for (const std::string& id : ids) game->manageEffects(id);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      world->health = 10;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
      double median = ms[ms.size() / 2];
      state.counters["median_ms"] = median;
      state.counters["median_share_of_frame_%"] = median / EFFECTS_FRAME_MS * 100;
    }
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_ManageEffectsPlayerAnd200Mobs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
