// The world screen's frame on a 1000 x 120 world, drawing aside (GL functions that do nothing):
// the logic step alone, and the whole frame with its own work (the steps' order, the selection,
// the queueing). Each reports its median and 99th percentile as shares of the 20 ms frame; the
// budget for what the world screen itself adds is a median under 3 ms.
//
// The subsystems the frame calls (player, mobs, blocks, particles, drawing) are not all built
// yet: the figures are the frame's own cost and grow as they arrive.
//
// Breaking blocks, as digging does: one stone mined with a pickaxe in a loaded chunk (its drop,
// the tool's wear, the removal and the neighbour update), and one full chest removed (27 stacks
// spilled). A break happens at most a few times per frame; the budget is the digging frame's,
// 20 ms, of which a break should take well under 1 %.
//
// The same logic step and frame on the reference world (see BenchWorld.hpp), opened from storage
// at 50 frames a second: the figures against the 3 ms median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

// Stone up to row 60 with air above, the player standing on it in the middle; raining, so that
// the rain's loudness and drops run too.
std::shared_ptr<varnel::World> makeWorld() {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  for (int32_t x = 0; x < 1000; ++x)
    for (int32_t y = 0; y < 60; ++y) w->setFG(x, y, y == 59 ? "gr" : (y < 5 ? "bdr" : "r"));
  w->worldX = 500.5;
  w->worldY = -60;
  w->raining = 1;
  w->biomeList.assign(1000, "forest");
  return w;
}

// Times `step` once per iteration on a game over `makeWorld()`, after `warmUp` frames of it
// untimed.
template <class MakeWorld, class Step>
void runFramesOn(benchmark::State& state, MakeWorld makeWorld, int warmUp, Step step) {
  // GL functions that do nothing, with shaders that compile: the drawing aside.
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(makeWorld(), scene);
    for (int i = 0; i < warmUp; ++i) {
      step(*game);
      scene->clear();
    }
    const int32_t tick = game->world->tick;
    std::vector<double> ms;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      step(*game);
      scene->clear();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms);
    // What the frames did: the world's ticks per frame (0 when paused) and the mobs at the end.
    if (!ms.empty()) state.counters["ticks_per_frame"] = (game->world->tick - tick) / static_cast<double>(ms.size());
    state.counters["mobs"] = static_cast<double>(game->world->mobs.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}

template <class Step>
void runFrames(benchmark::State& state, Step step) {
  runFramesOn(state, makeWorld, 0, step);
}

// On the reference world opened from storage, the player standing on its surface at the spawn
// (where the world keeps them), at 50 frames a second and without sounds (none are loaded here).
// Ten steps run first, untimed: the first frame's work done (and, for the whole frame, the
// chunks in view made).
template <class Step>
void runReferenceFrames(benchmark::State& state, Step step) {
  varnel_bench::referenceWorldOnce("varnel-game-bench");
  varnel_bench::AtFiftyFps fps;
  varnel_bench::Silent silent;
  runFramesOn(state, varnel_bench::openReference, 10, step);
}

void BM_LogicStep(benchmark::State& state) {
  runFrames(state, [](varnel::Game& g) { g.inGame(); });
}
BENCHMARK(BM_LogicStep)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutDrawing(benchmark::State& state) {
  runFrames(state, [](varnel::Game& g) { g.run(); });
}
BENCHMARK(BM_FrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The logic step alone on the reference world at the spawn: the player, the mobs and the world's
// timers over a generated landscape.
void BM_LogicStepReferenceWorld(benchmark::State& state) {
  runReferenceFrames(state, [](varnel::Game& g) { g.inGame(); });
}
BENCHMARK(BM_LogicStepReferenceWorld)->Unit(benchmark::kMicrosecond);

// The whole world-screen frame on the reference world at the spawn, the drawing aside: the logic
// step and the frame's own work (the steps' order, the selection, the queueing of every layer).
void BM_FrameWithoutDrawingReferenceWorld(benchmark::State& state) {
  runReferenceFrames(state, [](varnel::Game& g) { g.run(); });
}
BENCHMARK(BM_FrameWithoutDrawingReferenceWorld)->Unit(benchmark::kMicrosecond);

// Times `breakOnce` alone; `restore` puts the cell back between the measured calls.
template <class Break, class Restore>
void runBreaks(benchmark::State& state, Break breakOnce, Restore restore) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  int32_t volume = varnel::GlobalSave::soundVol;
  varnel::GlobalSave::soundVol = 0;  // no sound lookups: the sounds are not loaded here
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(makeWorld(), scene);
    game->world->getChunk(500, 58, true);
    std::vector<double> ms;
    for (auto _ : state) {
      restore(*game);
      auto start = std::chrono::steady_clock::now();
      breakOnce(*game);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    varnel_bench::reportFrameShares(state, ms);
  }
  varnel::GlobalSave::soundVol = volume;
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}

void BM_MineStone(benchmark::State& state) {
  runBreaks(
      state, [](varnel::Game& g) { g.mineBlock(500, 58, false, false); },
      [](varnel::Game& g) {
        varnel::World& w = *g.world;
        w.setFG(500, 58, "r");
        w.drops = quorant::Dyn::map();
        w.setInventoryItem(w.selectedInventoryItem, varnel::Game::item("WoodenPickaxe", 1, quorant::Dyn(0),
                                                                        quorant::Dyn::record({{"unbreakable", 1}})));
      });
}
BENCHMARK(BM_MineStone)->Unit(benchmark::kMicrosecond);

void BM_RemoveFullChest(benchmark::State& state) {
  runBreaks(
      state, [](varnel::Game& g) { g.requestRemove(500, 58, true, false, true); },
      [](varnel::Game& g) {
        varnel::World& w = *g.world;
        w.setFG(500, 58, "chest");
        w.drops = quorant::Dyn::map();
        quorant::Dyn slots = quorant::Dyn::array();
        for (int32_t i = 0; i < 27; ++i) slots.set(i, varnel::Game::item("cs", 64));
        w.chests.set(500, 58, slots);
      });
}
BENCHMARK(BM_RemoveFullChest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
