// World files and backups of a generated-looking world (a 1000 x 120 overworld with the Nether
// and the End saved before, 200 mobs): the export's text, reading a world file (on the worker
// that read the file), storing an imported world, a backup's world (reading a world's storage
// entry into its backup text, off the main thread, and the frame that starts it) and the main
// thread's two frames of each restored world:
// the one that hands its text to a worker, and the one that stages the read world (its write
// then runs on the save thread).
//
// Budget: what runs on the main thread is the work of one menu frame and stays inside the 20 ms
// frame, aiming at 12 ms; the worker's read holds up no frame (reported for scale). Counters:
// median_ms and p99_ms; file_MB, the world file's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BenchTiming.hpp"
#include "TempStorage.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "screens/Menu_Main.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::WorldFile;

void fillScene(varnel::World& world, int32_t width, int32_t height) {
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) world.setFG(x, y, y < 62 ? "r" : y < 68 ? "dt" : y < 69 ? "gr" : "air");
}

// The save object of a world as the game stores it.
Dyn savedWorld() {
  static const bool built = (varnel::BlockData::generateBlockData(), true);
  (void)built;
  varnel::World world;
  world.sceneNum = 2;
  fillScene(world, 475, 120);
  world.savee();
  world.sceneNum = 3;
  world.loadScene(3);
  fillScene(world, 470, 120);
  world.savee();
  world.loadScene(1);
  fillScene(world, 1000, 120);
  for (int32_t i = 0; i < 200; ++i)
    world.mobs.set(quorant::cat("mob", i), Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(i * 3.5)}, {"y", Dyn(-70.0)},
                                                        {"health", Dyn(20)}}));
  world.savee();
  return world.worldData;
}

Dyn listRecord() {
  return Dyn::map({{"seed", "12345"}, {"version", "1.31.1"}, {"name", "Bench"}, {"data", "bench"},
                   {"date", 1765000000000.0}});
}

// The export's text (on the dialog's worker since it no longer holds up a frame).
void BM_ExportWorldFile(benchmark::State& state) {
  const Dyn save = savedWorld();
  std::string text;
  varnel_bench::timeEach(state, [] {}, [&] { text = WorldFile::worldFileText(save, listRecord()); });
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ExportWorldFile)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ReadWorldFile(benchmark::State& state) {
  const std::string text = WorldFile::worldFileText(savedWorld(), listRecord());
  varnel_bench::timeEach(state, [] {}, [&] { benchmark::DoNotOptimize(WorldFile::readWorldFile(text)); });
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadWorldFile)->Unit(benchmark::kMillisecond)->Iterations(50);

// A backup's world, or an export: the world's stored file read and decoded on the save thread,
// its text made on a worker (arg 0: all of it, off the main thread); the main thread's frame
// that starts it (arg 1).
void BM_BackupFrame(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-file-bench"};
  {
    quorant::Ref<quorant::LocalStorage> entry = quorant::LocalStorage::open("bench", "Worlds");
    entry->removeSaveOnExitListener();
    entry->data = Dyn::map({{"data", savedWorld()}});
    entry->save();
  }
  const bool startFrame = state.range(0) == 1;
  const Dyn record = listRecord();
  std::string text;
  std::future<std::string> made;
  auto start = [&] {
    std::shared_future<Dyn> stored = quorant::LocalStorage::readThreaded("bench", "Worlds").share();
    const Dyn copy = quorant::Helpers::clone(record);
    made = std::async(std::launch::async, [stored, copy] {
      return WorldFile::backupWorldText(varnel::Menu_Main::storedSaveOf([&stored] { return stored.get(); }), copy);
    });
  };
  varnel_bench::timeEach(
      state,
      [&] {
        if (made.valid()) text = made.get();
      },
      [&] {
        start();
        if (!startFrame) text = made.get();
      });
  if (made.valid()) text = made.get();
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_BackupFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// An imported world's frame on the main thread: its new entry opened and its write handed to
// the save thread (which writes it, flushed to the disk, outside the timing).
void BM_StoreImportedWorld(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-file-bench"};
  WorldFile::World world = WorldFile::readWorldFile(WorldFile::worldFileText(savedWorld(), listRecord()));
  std::future<void> written;
  int n = 0;
  varnel_bench::timeEach(
      state,
      [&] {
        if (written.valid()) written.get();
      },
      [&] {
        std::string why;
        quorant::LocalStorage::openOrStartEmpty(
            quorant::cat("imported", ++n), "Worlds",
            [&](quorant::LocalStorage& entry) {
              entry.removeSaveOnExitListener();
              entry.data = Dyn::map({{"data", world.save}});
              written = entry.saveThreadedAsIs();
            },
            why);
      });
  if (written.valid()) written.get();
}
BENCHMARK(BM_StoreImportedWorld)->Unit(benchmark::kMillisecond)->Iterations(30);

// A restore's frames on the main thread: the id's target chosen and the text handed to the worker
// (arg 0); once read, the world staged, its write handed to the save thread (arg 1). The worker's
// read and the write run outside the timing.
void BM_RestoreFrame(benchmark::State& state) {
  varnel_bench::TempStorage storage{"varnel-world-file-bench"};
  const Dyn text(WorldFile::backupWorldText(savedWorld(), listRecord()));
  varnel::GlobalSave::worldList = Dyn::map();
  const bool stageFrame = state.range(0) == 1;
  std::optional<varnel::WorldRestore> restore;
  auto startOne = [&] {
    std::optional<varnel::WorldRestore::Target> target =
        restore->target("bench", varnel::WorldRestore::Duplicates::ADD);
    restore->start(*target, text);
  };
  auto untilRead = [&] {
    // The worker's read, then the frame that stages it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  std::string why;
  varnel_bench::timeEach(
      state,
      [&] {
        if (restore) restore->abandon();
        restore.emplace("Worlds");
        if (stageFrame) {
          startOne();
          while (!restore->readDone()) untilRead();
        }
      },
      [&] {
        if (stageFrame)
          benchmark::DoNotOptimize(restore->poll(why));
        else
          startOne();
      });
  if (restore) restore->abandon();
  state.counters["file_MB"] = static_cast<double>(text.asString().size()) / 1e6;
}
BENCHMARK(BM_RestoreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
