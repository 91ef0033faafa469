// Loading a saved world: the reference world is a generated 1000 x 120 overworld from "12345"
// with its Nether and its End, saved to storage once.
//
// Budgets: loading a saved world at most 0.5 s; the first save after it (a threaded one, as an
// autosave) at most 2 ms p99 on the main thread. Also measured: a portal trip (save, then the
// other scene read back from the save object). Counters median_ms and p99_ms per iteration.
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
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/ThreadedSave.hpp"
#include "world/World.hpp"

namespace {

// Opening the stored world: reading the file, the deep copy, every key read.
void BM_OpenSavedWorld(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-load-bench"};
  varnel_bench::saveReferenceWorld();
  std::shared_ptr<varnel::World> world;
  varnel_bench::timeEach(
      state, [&] { world.reset(); }, [&] { world = varnel_bench::openReference(); });
  state.counters["cells"] = static_cast<double>(world->scene.width()) * 120;
}
BENCHMARK(BM_OpenSavedWorld)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first threaded save after opening (an autosave): the main thread's part.
void BM_FirstThreadedSaveAfterOpening(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-load-bench"};
  varnel_bench::saveReferenceWorld();
  std::shared_ptr<varnel::World> world;
  varnel::ThreadedSave written;
  varnel_bench::timeEach(
      state,
      [&] {
        written.get();
        // The world before is left (its entry no longer kept for the exit save), so that one
        // world is open at a time, as in the game.
        if (world) world->close();
        world.reset();
        world = varnel::World::openStored("ref", nullptr, nullptr);
      },
      [&] { written = world->threadedSave(); });
  written.get();
  world->close();
}
BENCHMARK(BM_FirstThreadedSaveAfterOpening)->Unit(benchmark::kMillisecond)->Iterations(30);

// The fill of that first save alone (no write), with the loaded columns handed to the save
// (as loading does) and, for comparison, with every column changed after the load.
void BM_FirstFillAfterOpening(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-load-bench"};
  varnel_bench::saveReferenceWorld();
  const bool cold = state.range(0) != 0;
  std::shared_ptr<varnel::World> world;
  varnel_bench::timeEach(
      state,
      [&] {
        world = varnel::World::openStored("ref", nullptr, nullptr);
        world->saveStorage->removeSaveOnExitListener();
        world->saveStorage = nullptr;
        if (cold)
          for (int32_t x = 0; x < static_cast<int32_t>(world->scene.width()); ++x) world->scene.columnForWriting(x);
      },
      [&] { world->savee(); });
}
BENCHMARK(BM_FirstFillAfterOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// A portal trip: the synchronous save and the other scene read back, to the Nether and home.
void BM_PortalTrip(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-load-bench"};
  varnel_bench::saveReferenceWorld();
  // Saves write (travel saves synchronously), so this world stays open.
  std::shared_ptr<varnel::World> world = varnel::World::openStored("ref", nullptr, nullptr);
  int32_t next = 2;
  varnel_bench::timeEach(
      state, [] {},
      [&] {
        world->savee();
        world->loadScene(next);
        next = next == 2 ? 1 : 2;
      });
}
BENCHMARK(BM_PortalTrip)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
