// Redstone in the block frame events of a world screen (GL functions that do nothing, so the
// renderers are made and redrawn but nothing is drawn):
// - a lever flipped before each even tick into 64 dust and a lamp: the even-tick frame, which
//   runs the whole wire and redraws every dust cell and the lamp; budget 0.2 ms (1 % of the
//   20 ms frame);
// - a 20 x 20 contraption: five torch clocks (a torch that puts itself out through the block
//   above it and two dust, and lights again) each driving a shelf of 30 dust (150 in all), 20
//   lamps, torches on the lamps, 10 doors, 10 pressure plates (half of them wooden) with 200 mobs
//   and 1,000 drops in the world; every frame, odd and even; budget a median under 1 ms (5 %),
//   the worst under 2 ms (10 %).
// - 64 rails fed by a powered rail on a lever: every frame the source passes its power down the
//   track (each rail already holds what it would get) and every rail is redrawn; budget 0.2 ms
//   (1 % of the frame);
// - a 20 x 20 bank of mechanisms: a torch clock whose wire powers 9 dispensers, 2 droppers and 4
//   sticky pistons, 2 detector rails and 100 rails; every frame; budget a median under 1 ms (5 %),
//   the entity pass aside.
// Counters: median_ms, p99_ms, worst_ms and their shares of the frame; drawn_blocks, the blocks
// of the circuit that have a renderer (all of them, or the redraws are not measured);
// wire_switches, how often the first shelf's wire changed between on and off while measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "blocks/redstone/Block_Lever.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;

// Stone up to row 59 under the circuits, the player standing on it at x 530.
std::shared_ptr<varnel::World> makeWorld() {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  w->worldX = 530.5;
  w->worldY = -60;
  for (int32_t x = 400; x < 600; ++x)
    for (int32_t y = 0; y < 60; ++y) w->setFG(x, y, "r");
  return w;
}

// The frame shares, and the worst single frame.
void report(benchmark::State& state, std::vector<double>& ms) {
  varnel_bench::reportFrameShares(state, ms);
  if (ms.empty()) return;
  state.counters["worst_ms"] = ms.back();
  state.counters["worst_share_of_frame_%"] = ms.back() / FRAME_MS * 100;
}

struct Circuit {
  std::shared_ptr<varnel::Game> game;
  varnel::World* world = nullptr;
  std::vector<varnel::Block*> levers;
  std::vector<std::pair<int32_t, int32_t>> cells;

  void put(int32_t x, int32_t y, const char* id, int32_t mount = 0) {
    if (mount) world->states.set(x, y, quorant::Dyn(mount));
    world->setFG(x, y, id);
    cells.emplace_back(x, y);
  }
  void lever(int32_t x, int32_t y) {
    world->states2.set(x, y, quorant::Dyn(1));
    put(x, y, "lever", 1);
  }
  void frame() {
    ++world->tick;
    game->runBlockEventsFrame();
  }
  void flipLevers() {
    for (auto [x, y] : leverCells)
      if (auto* l = dynamic_cast<varnel::Block_Lever*>(world->getBlock(x, y))) l->useEvent();
  }
  int drawn() const {
    int n = 0;
    for (auto [x, y] : cells)
      if (varnel::Block* b = world->getBlock(x, y); b && b->renderer) ++n;
    return n;
  }
  std::vector<std::pair<int32_t, int32_t>> leverCells;
  // The thread's own CPU time of each timed frame: a worst frame far over its CPU time was the
  // machine's (preemption), not the circuit's.
  std::vector<double> cpuMs;
};

template <class Build, class Run>
void runCircuit(benchmark::State& state, Build build, Run run) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  const int32_t volume = varnel::GlobalSave::soundVol;
  varnel::GlobalSave::soundVol = 0;  // no sound lookups: the sounds are not loaded here
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    Circuit c;
    auto world = makeWorld();
    c.world = world.get();
    c.game = std::make_shared<varnel::Game>(world, scene);
    c.game->camera.set(530, -64);
    for (int32_t x = 496; x < 568; x += 8)
      for (int32_t y = 56; y < 88; y += 8) world->getChunk(x, y, true);
    build(c);
    // Two whole frames: the render chunks are made and every block has its renderer.
    c.game->run();
    c.game->run();
    for (int i = 0; i < 20; ++i) c.frame();
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(run(c));
    report(state, ms);
    if (!c.cpuMs.empty()) state.counters["worst_cpu_ms"] = *std::max_element(c.cpuMs.begin(), c.cpuMs.end());
    state.counters["drawn_blocks"] = c.drawn();
    state.counters["circuit_blocks"] = static_cast<double>(c.cells.size());
  }
  varnel::GlobalSave::soundVol = volume;
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}

double timed(Circuit& c) {
  const double cpuStart = varnel_bench::threadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  c.frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  c.cpuMs.push_back(varnel_bench::threadCpuMs() - cpuStart);
  return ms;
}

void BM_WireOf64WithALamp(benchmark::State& state) {
  runCircuit(
      state,
      [](Circuit& c) {
        c.leverCells.emplace_back(500, 60);
        c.lever(500, 60);
        for (int32_t x = 501; x <= 564; ++x) c.put(x, 60, "rsd");
        c.put(565, 60, "light");
      },
      [](Circuit& c) {
        // The odd tick untimed, the lever flipped, then the even tick.
        if ((c.world->tick & 1) == 0) c.frame();
        c.flipLevers();
        return timed(c);
      });
}
BENCHMARK(BM_WireOf64WithALamp)->Unit(benchmark::kMicrosecond);

void BM_Contraption20By20(benchmark::State& state) {
  int switches = 0;
  runCircuit(
      state,
      [](Circuit& c) {
        varnel::World& w = *c.world;
        // Shelves of stone on rows 62, 66, 70, 74, 78, each with 30 dust, a lamp at its end and a
        // torch hanging on the lamp; the first shelf's ground under its dust holds 15 more lamps,
        // which the wire powers as it passes (150 dust, 20 lamps).
        for (int32_t row = 0; row < 5; ++row) {
          const int32_t y = 63 + 4 * row;
          for (int32_t x = 511; x < 548; ++x) w.setFG(x, y - 1, row == 0 && x % 2 == 0 && x < 541 ? "light" : "r");
          if (row == 0)
            for (int32_t x = 512; x < 541; x += 2) c.cells.emplace_back(x, y - 1);
          // The clock on the left: a torch hanging on (509, y) powers the wire from (511, y) and
          // the block above itself, whose dust steps down onto the dust on the torch's support.
          c.put(509, y, "r");
          c.put(510, y, "rstorch", 2);
          c.put(510, y + 1, "r");
          c.put(510, y + 2, "rsd");
          c.put(509, y + 1, "rsd");
          for (int32_t x = 511; x <= 540; ++x) c.put(x, y, "rsd");
          c.put(541, y, "light");
          c.put(542, y, "rstorch", 2);
        }
        // 10 doors, each beside a torch standing on a powered or unpowered block.
        for (int32_t i = 0; i < 10; ++i) {
          c.put(532 + 3 * i, 60, "rstorch", 1);
          c.put(533 + 3 * i, 60, "dr3");
          c.put(533 + 3 * i, 61, "dr4");
        }
        // 10 plates, every other one wooden; 200 mobs, 20 of them on the stone plates, so that the
        // wooden ones search every mob and every drop; 1,000 drops.
        for (int32_t i = 0; i < 10; ++i) c.put(563 + i, 60, i % 2 ? "wpp" : "pp");
        for (int32_t i = 0; i < 200; ++i) {
          const bool onPlate = i < 20;
          const double x = onPlate ? 563.5 + 2 * (i % 5) : 400.5 + i;
          w.mobs.set(quorant::cat("mob", i), quorant::Dyn::record({{"x", x}, {"y", onPlate ? -59.5 : -50.0}}));
        }
        for (int32_t i = 0; i < 1000; ++i)
          w.drops.set(quorant::cat("d", i),
                      varnel::DropRecord::make(400.5 + i * 0.2, -40, "dt", 0, 1, quorant::Dyn::record()));
      },
      [&switches](Circuit& c) {
        // The clocks switch by themselves: nothing is done between frames.
        const bool was = c.world->getSignal(511, 63) > 0;
        const double ms = timed(c);
        if ((c.world->getSignal(511, 63) > 0) != was) ++switches;
        return ms;
      });
  state.counters["wire_switches"] = switches;
}
BENCHMARK(BM_Contraption20By20)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_RailsOf64FedByASource(benchmark::State& state) {
  runCircuit(
      state,
      [](Circuit& c) {
        c.lever(500, 60);
        c.put(501, 60, "railp");
        for (int32_t x = 502; x <= 565; ++x) c.put(x, 60, "rail");
      },
      [](Circuit& c) { return timed(c); });
}
BENCHMARK(BM_RailsOf64FedByASource)->Unit(benchmark::kMicrosecond);

void BM_MechanismBank20By20(benchmark::State& state) {
  runCircuit(
      state,
      [](Circuit& c) {
        varnel::World& w = *c.world;
        // The clock: a torch hanging on (509, 63) that puts itself out through the block above it.
        c.put(509, 63, "r");
        c.put(510, 63, "rstorch", 2);
        c.put(510, 64, "r");
        c.put(510, 65, "rsd");
        c.put(509, 64, "rsd");
        // Its wire along row 63 feeds the devices standing on it in row 64: 9 dispensers with
        // arrows, 2 droppers with dirt and 4 sticky pistons facing up with a block on each.
        for (int32_t x = 511; x <= 530; ++x) c.put(x, 63, "rsd");
        for (int32_t i = 0; i < 15; ++i) {
          const int32_t x = 511 + i;
          w.setFG(x, 62, "r");
          if (i < 11) {
            w.states.set(x, 64, quorant::Dyn(3));
            c.put(x, 64, i < 9 ? "dispense" : "dropper");
            w.states2.get(x, 64).set(0, quorant::Dyn::array({quorant::Dyn(i < 9 ? "arrow" : "dt"), quorant::Dyn(64),
                                                             quorant::Dyn(0), quorant::Dyn::record()}));
          } else {
            w.states.set(x, 64, quorant::Dyn(1));
            c.put(x, 64, "spiston");
            c.put(x, 66, "dt");
          }
        }
        // 100 rails on five shelves, two of them detector rails, the first of each shelf powered.
        for (int32_t row = 0; row < 5; ++row) {
          const int32_t y = 70 + 3 * row;
          for (int32_t x = 511; x < 531; ++x) w.setFG(x, y - 1, "r");
          for (int32_t x = 511; x < 531; ++x)
            c.put(x, y, x == 511 ? "railp" : (row < 2 && x == 520) ? "raild" : "rail");
          w.hasSignal.set(511, y, quorant::Dyn::array({quorant::Dyn(16), quorant::Dyn(0)}));
        }
      },
      [](Circuit& c) {
        // The shots pile up in the world's maps: cleared between frames, untimed.
        c.world->arrows = quorant::Dyn::map();
        c.world->drops = quorant::Dyn::map();
        return timed(c);
      });
}
BENCHMARK(BM_MechanismBank20By20)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
