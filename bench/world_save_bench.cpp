// Saving a world of 233,000 grid cells (and the generated reference world) (a 1000 x 120 overworld, with the Nether and
// the End saved before) and 200 mobs: what the main thread spends on a save and what the save thread writes.
//
// Budget: the fill and the copy of a threaded save together at most 2 ms at the 99th percentile
// on the main thread. Counters: median_ms and p99_ms over the iterations; for the save thread
// MB_per_s (the storage text per second of serialising and writing) and file_MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "world/ThreadedSave.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

// A generated-looking scene of width x height: stone, dirt and grass below, air above.
void fillScene(varnel::World& world, int32_t width, int32_t height) {
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) world.setFG(x, y, y < 62 ? "r" : y < 68 ? "dt" : y < 69 ? "gr" : "air");
}

std::shared_ptr<varnel::World> makeSavedWorld() {
  static const bool built = (varnel::BlockData::generateBlockData(), true);
  (void)built;
  auto world = std::make_shared<varnel::World>();
  // The Nether and the End are in the save object from earlier visits (57,000 and 56,000 cells).
  world->sceneNum = 2;
  fillScene(*world, 475, 120);
  world->savee();
  world->sceneNum = 3;
  world->loadScene(3);
  fillScene(*world, 470, 120);
  world->savee();
  world->loadScene(1);
  fillScene(*world, 1000, 120);
  for (int32_t i = 0; i < 200; ++i)
    world->mobs.set(quorant::cat("mob", i),
                    Dyn::record({{"type", Dyn("zombie")},
                                 {"x", Dyn(i * 3.5)},
                                 {"y", Dyn(-70.0)},
                                 {"health", Dyn(20)},
                                 {"xSpeed", Dyn(0.0)},
                                 {"ySpeed", Dyn(0.0)},
                                 {"extras", Dyn::record({{"armor", Dyn::array({Dyn("air"), Dyn(0)})}})}}));
  for (int32_t i = 0; i < 300; ++i) world->water.set(100 + i, 65, Dyn::array({Dyn(10), Dyn(10)}));
  world->savee();
  return world;
}

// Play between two saves writes a few cells: 20 columns change.
void playAFew(varnel::World& world, int64_t round) {
  for (int32_t i = 0; i < 20; ++i) world.setFG((round * 37 + i * 53) % 1000, 70, (round + i) % 2 ? "r" : "air");
}

// The fill alone (no storage entry: savee fills and writes nothing).
void BM_SaveFill(benchmark::State& state) {
  auto world = makeSavedWorld();
  int64_t round = 0;
  varnel_bench::timeEach(
      state, [&] { playAFew(*world, ++round); }, [&] { world->savee(); });
}
BENCHMARK(BM_SaveFill)->Unit(benchmark::kMillisecond)->Iterations(300);

// The fill when every column has changed (the first save after loading or generating).
void BM_SaveFillAllColumns(benchmark::State& state) {
  auto world = makeSavedWorld();
  varnel_bench::timeEach(
      state,
      [&] {
        for (int32_t x = 0; x < 1000; ++x) world->scene.columnForWriting(x);
      },
      [&] { world->savee(); });
}
BENCHMARK(BM_SaveFillAllColumns)->Unit(benchmark::kMillisecond)->Iterations(100);

// Threaded saves of `world` timed up to the hand-over, with a few cells of play before each; the
// write of the one before is waited for untimed.
void timeThreadedSaves(benchmark::State& state, varnel::World& world) {
  varnel::ThreadedSave written;
  int64_t round = 0;
  varnel_bench::timeEach(
      state,
      [&] {
        written.get();
        playAFew(world, ++round);
      },
      [&] { written = world.threadedSave(); });
  written.get();
}

// What a threaded save costs the main thread: the fill and the copy, up to the hand-over. The
// write of the one before is waited for untimed.
void BM_ThreadedSaveMainThread(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-save-bench"};
  auto world = makeSavedWorld();
  world->saveStorage = quorant::LocalStorage::open("bench", "Worlds");
  timeThreadedSaves(state, *world);
}
BENCHMARK(BM_ThreadedSaveMainThread)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same on the reference world (generated from "12345", its three scenes, opened from
// storage), with a few cells of play between the saves: the figure against the budget.
void BM_ThreadedSaveMainThreadReferenceWorld(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-save-bench"};
  varnel_bench::saveReferenceWorld();
  std::shared_ptr<varnel::World> world = varnel::World::openStored("ref", nullptr, nullptr);
  timeThreadedSaves(state, *world);
  world->close();
}
BENCHMARK(BM_ThreadedSaveMainThreadReferenceWorld)->Unit(benchmark::kMillisecond)->Iterations(200);

// The save thread's work: serialising the storage text and replacing the file.
void BM_SaveThreadWrite(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-save-bench"};
  auto world = makeSavedWorld();
  world->saveStorage = quorant::LocalStorage::open("bench", "Worlds");
  world->savee();
  double bytes = static_cast<double>(std::filesystem::file_size(world->saveStorage->fullPath));
  std::vector<double> millis = varnel_bench::timeEach(
      state, [] {}, [&] { world->saveStorage->save(); });
  state.counters["file_MB"] = bytes / 1e6;
  if (!millis.empty()) state.counters["MB_per_s"] = bytes / 1e6 / (millis[millis.size() / 2] / 1000.0);
}
BENCHMARK(BM_SaveThreadWrite)->Unit(benchmark::kMillisecond)->Iterations(30);

// savee as travel and leaving call it: fill and write, all on the main thread.
void BM_Savee(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-save-bench"};
  auto world = makeSavedWorld();
  world->saveStorage = quorant::LocalStorage::open("bench", "Worlds");
  int64_t round = 0;
  varnel_bench::timeEach(
      state, [&] { playAFew(*world, ++round); }, [&] { world->savee(); });
}
BENCHMARK(BM_Savee)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
