// World files and backups of a generated-looking world (a 1000 x 120 overworld with the Nether
// and the End saved before, 200 mobs): the export's text, reading a world file, one frame of a
// backup (reading a world's storage entry into its backup text) and one frame of a restore
// (reading a backup's world text and starting its write to the staging folder).
//
// Budget: each is the work of one menu frame, so each stays well inside the 20 ms frame. Counters:
// median_ms and p99_ms; file_MB, the world file's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BenchTiming.hpp"
#include "blockdata/BlockData.hpp"
#include "persistence/GlobalSave.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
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

struct BenchStorage {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "varnel-world-file-bench";
  BenchStorage() {
    std::filesystem::remove_all(dir);
    quorant::LocalStorage::setDirectory(dir.string());
  }
  ~BenchStorage() {
    quorant::LocalStorage::flushSaves();
    quorant::LocalStorage::setDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
  }
};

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

// A backup's frame: the world's storage entry read, its text made.
void BM_BackupFrame(benchmark::State& state) {
  BenchStorage storage;
  {
    quorant::Ref<quorant::LocalStorage> entry = quorant::LocalStorage::open("bench", "Worlds");
    entry->removeSaveOnExitListener();
    entry->data = Dyn::map({{"data", savedWorld()}});
    entry->save();
  }
  std::string text;
  varnel_bench::timeEach(state, [] {}, [&] {
    std::string why;
    quorant::LocalStorage::openOrStartEmpty(
        "bench", "Worlds",
        [&](quorant::LocalStorage& entry) {
          entry.removeSaveOnExitListener();
          text = WorldFile::backupWorldText(entry.data.get("data"), listRecord());
        },
        why);
  });
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_BackupFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

// A restore's frame: the id's target chosen, the world text read, its write to the staging
// folder handed to the save thread (which writes it, flushed to the disk, while the frames go on;
// the next world waits for it, outside the timing).
void BM_RestoreFrame(benchmark::State& state) {
  BenchStorage storage;
  const Dyn text(WorldFile::backupWorldText(savedWorld(), listRecord()));
  varnel::GlobalSave::worldList = Dyn::map();
  std::optional<varnel::WorldRestore> restore;
  varnel_bench::timeEach(
      state,
      [&] {
        if (restore) restore->abandon();
        restore.emplace("Worlds");
      },
      [&] {
        std::optional<varnel::WorldRestore::Target> target =
            restore->target("bench", varnel::WorldRestore::Duplicates::ADD);
        WorldFile::World world = WorldFile::readBackupWorld(text);
        restore->stage(*target, world.save, world.record);
      });
  if (restore) restore->abandon();
  state.counters["file_MB"] = static_cast<double>(text.asString().size()) / 1e6;
}
BENCHMARK(BM_RestoreFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
