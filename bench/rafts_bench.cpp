// Rafts, flame balls and lightning in the generated world, against their budgets:
// - BM_RaftsAndFlameballs: one entity pass with 50 rafts floating on a strip of water round the
//   player and 50 armed flame balls hanging in the air in view, each view running and writing its
//   quad (GL functions that do nothing: the engine's share), budget 0.5 ms (2.5 % of the frame);
// - BM_LightningStroke/0 and /1: one frame of a strike's bolt stroked onto the world's vector
//   canvas, the canvas uploaded and drawn over the scene and the frame finished, on GL that does
//   nothing (/0) and on the real context (/1, the software rasteriser here), budget 1 ms (5 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "render/WorldView.hpp"
#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Lightning.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace {

void BM_RaftsAndFlameballs(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    varnel::Game::set_fps(50);
    world->mobs = quorant::Dyn::map();
    const int32_t px = static_cast<int32_t>(world->worldX);
    // Two rafts a column on water over 25 columns in view, and 50 armed flame balls above them.
    for (int32_t i = 0; i < 25; ++i) {
      const int32_t x = px - 12 + i;
      const int32_t y = varnel_bench::surface(*world, x);
      world->setFG(x, y, "wr");
      for (int32_t k = 0; k < 2; ++k) {
        const std::string id = quorant::cat("raft", i * 2 + k);
        world->rafts.set(id,
                         varnel::RaftRecord::make(id, quorant::Dyn(x + 0.25 + 0.5 * k), quorant::Dyn(-y - 0.5), ""));
        // In the open air: a leaf or a block would burst it.
        const double ballY = world->worldY - 4.5;
        world->setFG(x, static_cast<int32_t>(std::floor(-ballY)), "air");
        world->flameballs.set(quorant::cat(i * 2 + k),
                              quorant::Dyn::record({{varnel::Entity_Flameball::X, quorant::Dyn(x + 0.5 * k)},
                                                    {varnel::Entity_Flameball::Y, quorant::Dyn(ballY)},
                                                    {varnel::Entity_Flameball::ROTATION, quorant::Dyn(180)},
                                                    {varnel::Entity_Flameball::TIMER, quorant::Dyn(20)}}));
      }
    }
    game->runWorldLogic();  // the views are made

    std::vector<double> ms;
    for (auto _ : state) {
      // Kept in their armed youth: a minute of flight would end them.
      for (const std::string& id : world->flameballs.keys())
        world->flameballs.get(id).set(varnel::Entity_Flameball::TIMER, quorant::Dyn(20));
      const auto start = std::chrono::steady_clock::now();
      game->runWorldLogic();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, 0.5);
    state.counters["views"] = static_cast<double>(world->entities.size());
    state.counters["rafts"] = static_cast<double>(world->rafts.size());
    state.counters["flameballs"] = static_cast<double>(world->flameballs.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_RaftsAndFlameballs)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_LightningStroke(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    game->resize();
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    quorant::Ref<varnel::Entity_Lightning> strike = game->newLightning();
    strike->doAt(static_cast<int32_t>(world->worldX) + 3, static_cast<int32_t>(-world->worldY));
    std::vector<double> ms;
    for (auto _ : state) {
      // A new bolt each time, as the strike makes three.
      strike->graphicOps.clear();
      strike->makeBolt();
      const auto start = std::chrono::steady_clock::now();
      game->worldView.vectorRenderer->clear();
      strike->render();
      scene->clear();
      game->worldView.drawVectorLayer();
      scene->render();
      c->finish();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms, 1.0);
    state.counters["points"] = static_cast<double>(strike->graphicOps.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_LightningStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
