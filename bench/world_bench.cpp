// The world model in the frame's inner loops: cell reads and writes over a 1000 x 120 world, a
// per-position state read, loading the chunks of the camera window with their block objects,
// and one block-event pass over them.
//
// Budgets (share of the 20 ms frame): a cell read under 10 ns with no allocation; a state read
// under 10 ns; the event pass under 1 ms (5 %). Counters: t_per_read and t_per_write in seconds
// (SI prefixes: 2.1n is 2.1 ns), allocs_per_op (heap allocations per read or per pass),
// frame_share_pct, and for the chunk load us_per_chunk, bytes_per_chunk and allocs_per_chunk.
//
// The same on the reference world (see BenchWorld.hpp) around the spawn, opened from storage
// into a game at 50 frames a second: cell reads and writes over the camera window, its chunks
// loaded, and the frame's block event pass over what the blocks registered themselves.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "CountingAllocator.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "quorant/Scene.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"


namespace {

using quorant::Dyn;

constexpr int32_t WIDTH = 1000;
constexpr int32_t HEIGHT = 120;

// Allocations made inside the measured bodies only (not by the benchmark library between them):
// `auto counted = tally.scope();` at the top of each iteration.
struct AllocTally {
  size_t total = 0;
  struct Scope {
    AllocTally& tally;
    size_t at;
    ~Scope() { tally.total += bench_alloc::count.load() - at; }
  };
  Scope scope() { return Scope{*this, bench_alloc::count.load()}; }
};

// The time per operation as a counter (seconds, shown with SI prefixes), and the heap
// allocations per operation.
void perOperation(benchmark::State& state, const char* name, int64_t operations, const AllocTally& allocs) {
  state.SetItemsProcessed(operations);
  state.counters[name] = benchmark::Counter(static_cast<double>(operations),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_op"] = static_cast<double>(allocs.total) / static_cast<double>(operations);
}

// Stone below, dirt and grass on top, air above: the shape of a generated overworld.
std::shared_ptr<varnel::World> makeWorld() {
  static const bool built = (varnel::BlockData::generateBlockData(), true);
  (void)built;
  auto world = std::make_shared<varnel::World>();
  for (int32_t x = 0; x < WIDTH; ++x)
    for (int32_t y = 0; y < 80; ++y) world->setFG(x, y, y < 72 ? "r" : y < 79 ? "dt" : "gr");
  return world;
}

void BM_GetFG(benchmark::State& state) {
  auto world = makeWorld();
  AllocTally allocs;
  int64_t reads = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    size_t solid = 0;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 0; y < HEIGHT; ++y) solid += world->getFG(x, y).size();
    benchmark::DoNotOptimize(solid);
    reads += WIDTH * HEIGHT;
  }
  perOperation(state, "t_per_read", reads, allocs);
}
BENCHMARK(BM_GetFG)->Unit(benchmark::kMillisecond);

// Float coordinates as entities and rays pass them: floor and range check on every read.
void BM_GetFGFloat(benchmark::State& state) {
  auto world = makeWorld();
  AllocTally allocs;
  int64_t reads = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    size_t solid = 0;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 0; y < HEIGHT; ++y) solid += world->getFG(x + 0.25, y + 0.75).size();
    benchmark::DoNotOptimize(solid);
    reads += WIDTH * HEIGHT;
  }
  perOperation(state, "t_per_read", reads, allocs);
}
BENCHMARK(BM_GetFGFloat)->Unit(benchmark::kMillisecond);

// Writes where no chunk is loaded (generation, loading): the grid and the id lookup only.
void BM_SetFG(benchmark::State& state) {
  auto world = makeWorld();
  AllocTally allocs;
  int64_t writes = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 0; y < HEIGHT; ++y) world->setFG(x, y, ((x + y) & 1) ? "r" : "dt");
    writes += WIDTH * HEIGHT;
  }
  perOperation(state, "t_per_write", writes, allocs);
  state.counters["world_cell_KB"] = static_cast<double>(world->scene.cellBytes()) / 1024.0;
}
BENCHMARK(BM_SetFG)->Unit(benchmark::kMillisecond);

// Writes into loaded chunks: each rebuilds the cell's block object.
void BM_SetFGLoaded(benchmark::State& state) {
  auto world = makeWorld();
  for (int32_t x = 0; x < 80; x += 8)
    for (int32_t y = 40; y < 104; y += 8) world->getChunk(x, y, true);
  AllocTally allocs;
  int64_t writes = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    for (int32_t x = 0; x < 80; ++x)
      for (int32_t y = 40; y < 104; ++y) world->setFG(x, y, ((x + y + writes) & 1) ? "r" : "dt");
    writes += 80 * 64;
  }
  perOperation(state, "t_per_write", writes, allocs);
}
BENCHMARK(BM_SetFGLoaded)->Unit(benchmark::kMillisecond);

// A state read among the records of a busy world (every tenth surface cell has one).
void BM_StateRead(benchmark::State& state) {
  auto world = makeWorld();
  for (int32_t x = 0; x < WIDTH; ++x)
    for (int32_t y = 70; y < 90; y += 2)
      if ((x + y) % 10 == 0) world->states.set(x, y, Dyn(x));
  AllocTally allocs;
  int64_t reads = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    int64_t sum = 0;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 70; y < 90; ++y)
        if (const Dyn* v = world->states.find(x, y)) sum += v->asInt();
    benchmark::DoNotOptimize(sum);
    reads += WIDTH * 20;
  }
  state.counters["records"] = static_cast<double>(world->states.size());
  perOperation(state, "t_per_read", reads, allocs);
}
BENCHMARK(BM_StateRead)->Unit(benchmark::kMillisecond);

// The baseline of the state read on this machine, in the same run: the standard hash map over the
// same packed cells (no insertion order, so it cannot replace the map; it shows what a hash
// lookup costs here).
void BM_StateReadBaseline(benchmark::State& state) {
  std::unordered_map<uint64_t, Dyn> map;
  for (int32_t x = 0; x < WIDTH; ++x)
    for (int32_t y = 70; y < 90; y += 2)
      if ((x + y) % 10 == 0) map.emplace(varnel::CellCoords::pack(x, y), Dyn(x));
  AllocTally allocs;
  int64_t reads = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    int64_t sum = 0;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 70; y < 90; ++y) {
        auto it = map.find(varnel::CellCoords::pack(x, y));
        if (it != map.end()) sum += it->second.asInt();
      }
    benchmark::DoNotOptimize(sum);
    reads += WIDTH * 20;
  }
  perOperation(state, "t_per_read", reads, allocs);
}
BENCHMARK(BM_StateReadBaseline)->Unit(benchmark::kMillisecond);

// The same through the value-returning read that most code calls (a reference count, no copy).
void BM_StateGet(benchmark::State& state) {
  auto world = makeWorld();
  for (int32_t x = 0; x < WIDTH; ++x)
    for (int32_t y = 70; y < 90; y += 2)
      if ((x + y) % 10 == 0) world->states.set(x, y, Dyn::array({Dyn(x)}));
  AllocTally allocs;
  int64_t reads = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    int64_t hits = 0;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 70; y < 90; ++y) hits += world->getState(x, y).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(hits);
    reads += WIDTH * 20;
  }
  perOperation(state, "t_per_read", reads, allocs);
}
BENCHMARK(BM_StateGet)->Unit(benchmark::kMillisecond);

// The camera window: 10 chunk columns by 8 rows around (500, 80), as the event pass covers it.
constexpr int32_t CAMERA_X = 500;
constexpr int32_t CAMERA_ROW = 80;

void loadWindow(varnel::World& world, int32_t cameraX = CAMERA_X, int32_t cameraRow = CAMERA_ROW) {
  for (int32_t i = 0; i < 10; ++i)
    for (int32_t j = 0; j < 8; ++j) world.getChunk(cameraX - 40 + 8 * i, cameraRow - 32 + 8 * j, true);
}

// Times loading the window's chunks around (cameraX, cameraRow) afresh, the chunks dropped
// untimed before each load.
void timeWindowLoads(benchmark::State& state, varnel::World& world, int32_t cameraX, int32_t cameraRow) {
  size_t allocs = 0;
  size_t bytes = 0;
  int64_t chunks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.resetWorldChunks();
    state.ResumeTiming();
    size_t a0 = bench_alloc::count.load();
    size_t b0 = bench_alloc::bytes.load();
    loadWindow(world, cameraX, cameraRow);
    allocs += bench_alloc::count.load() - a0;
    bytes += bench_alloc::bytes.load() - b0;
    chunks += static_cast<int64_t>(world.chunks.size());
  }
  state.SetItemsProcessed(chunks);
  state.counters["us_per_chunk"] = benchmark::Counter(static_cast<double>(chunks) / 1e6, benchmark::Counter::kIsRate |
                                                                                            benchmark::Counter::kInvert);
  state.counters["bytes_per_chunk"] = static_cast<double>(bytes) / static_cast<double>(chunks);
  state.counters["allocs_per_chunk"] = static_cast<double>(allocs) / static_cast<double>(chunks);
  state.counters["block_bytes"] = sizeof(varnel::Block);
}

void BM_LoadWindowChunks(benchmark::State& state) {
  auto world = makeWorld();
  timeWindowLoads(state, *world, CAMERA_X, CAMERA_ROW);
}
BENCHMARK(BM_LoadWindowChunks)->Unit(benchmark::kMillisecond);

// One pass of the block events over the loaded window with every block registered for frame
// events (far more than a real world: water, leaves and redstone register, stone does not).
void BM_BlockEventPass(benchmark::State& state) {
  auto world = makeWorld();
  loadWindow(*world);
  for (auto& [key, chunk] : world->chunks)
    for (auto& column : chunk->tiles)
      for (auto& block : column) chunk->registerBlockEventFrame(*block);
  // What Game::runBlockEventsFrame does around a camera at (500, -80): the 80 chunk positions,
  // looked up without creating, each running its events.
  auto runPass = [&](varnel::World& w) {
    for (int32_t i = 0; i < 10; ++i)
      for (int32_t j = 0; j < 8; ++j)
        if (varnel::WorldChunk* chunk = w.getChunk(CAMERA_X - 40 + 8 * i, CAMERA_ROW - 32 + 8 * j))
          chunk->runBlockEventsFrame();
  };
  AllocTally allocs;
  int64_t passes = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    runPass(*world);
    ++passes;
  }
  state.counters["registered"] = static_cast<double>(world->chunks.size() * 64);
  state.counters["frame_share_pct"] = benchmark::Counter(static_cast<double>(passes) * 0.020 / 100,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_op"] = static_cast<double>(allocs.total) / static_cast<double>(passes);
}
BENCHMARK(BM_BlockEventPass)->Unit(benchmark::kMicrosecond);

// The reference world opened from storage into a game (GL functions that do nothing) at 50
// frames a second, the player and the camera at the spawn, after ten frames of play (untimed):
// the chunks in view made and drawn, so that their blocks have registered their own frame events
// (water, leaves, grass...), as in play. The cases below other than the event pass work on a
// window of the block event pass's size (80 x 64 cells, 10 x 8 chunks) around the spawn.
struct ReferenceAtSpawn {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  varnel_bench::AtFiftyFps fps;
  quorant::Ref<quorant::Scene> scene = quorant::makeRef<quorant::Scene>(552, 414);
  std::shared_ptr<varnel::Game> game;
  // The window's middle: the spawn's column, and its row unless the window would reach over the
  // world's top (the spawn is a few cells under it), then the row 32 under the top.
  int32_t windowX = 0;
  int32_t windowRow = 0;

  ReferenceAtSpawn() {
    varnel_bench::referenceWorldOnce("varnel-world-bench");
    varnel_bench::freshBlockTable();
    game = std::make_shared<varnel::Game>(varnel_bench::openReference(), scene);
    for (int i = 0; i < 10; ++i) {
      game->run();
      scene->clear();
    }
    windowX = varnel::CellCoords::floor(game->world->worldX);
    windowRow = std::min(varnel::CellCoords::floor(-game->world->worldY), game->world->worldHeight - 32);
  }
  ~ReferenceAtSpawn() {
    game.reset();
    scene->clear();
    varnel::BlockData::reset();
    quorant::shader::ShaderCaches::reset();
  }
  // The 80 x 64 cells of the window.
  template <class Cell>
  void eachWindowCell(Cell cell) const {
    for (int32_t x = windowX - 40; x < windowX + 40; ++x)
      for (int32_t y = windowRow - 32; y < windowRow + 32; ++y) cell(x, y);
  }
};

// Arg 0: every cell of the window around the spawn read (its mix of ground, water, plants
// and air); arg 1: every one written, each pass in turn to stone and back to its own kind, into
// the loaded chunks (each write rebuilds the cell's block object).
void BM_CellsAroundSpawnReferenceWorld(benchmark::State& state) {
  ReferenceAtSpawn ref;
  varnel::World& world = *ref.game->world;
  const bool writes = state.range(0) != 0;
  std::vector<std::string> own;
  ref.eachWindowCell([&](int32_t x, int32_t y) { own.push_back(world.getFG(x, y)); });
  AllocTally allocs;
  int64_t operations = 0;
  for (auto _ : state) {
    auto counted = allocs.scope();
    size_t sum = 0;
    size_t i = 0;
    const bool toStone = (operations / static_cast<int64_t>(own.size())) % 2 == 0;
    ref.eachWindowCell([&](int32_t x, int32_t y) {
      if (writes)
        world.setFG(x, y, toStone ? std::string_view("r") : std::string_view(own[i++]));
      else
        sum += world.getFG(x, y).size();
    });
    benchmark::DoNotOptimize(sum);
    operations += static_cast<int64_t>(own.size());
  }
  perOperation(state, writes ? "t_per_write" : "t_per_read", operations, allocs);
  state.counters["cells"] = static_cast<double>(own.size());
}
BENCHMARK(BM_CellsAroundSpawnReferenceWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Loading the window's 80 chunks around the spawn afresh, their block objects made from the
// generated cells, with the game open.
void BM_LoadWindowChunksReferenceWorld(benchmark::State& state) {
  ReferenceAtSpawn ref;
  timeWindowLoads(state, *ref.game->world, ref.windowX, ref.windowRow);
}
BENCHMARK(BM_LoadWindowChunksReferenceWorld)->Unit(benchmark::kMillisecond);

// The frame's block event pass (Game::runBlockEventsFrame) around the spawn, frame after frame
// (the world's tick advanced untimed before each), over the events the blocks registered
// themselves. "registered" counts them in the loaded chunks at the start.
void BM_BlockEventPassReferenceWorld(benchmark::State& state) {
  ReferenceAtSpawn ref;
  varnel::Game& game = *ref.game;
  varnel::World& world = *game.world;
  game.camera.set(world.worldX, world.worldY);
  size_t registered = 0;
  for (const auto& [key, chunk] : world.chunks) registered += chunk->blockEventsFrameArray.size();
  AllocTally allocs;
  std::vector<double> ms = varnel_bench::timeEach(
      state, [&] { ++world.tick; },
      [&] {
        auto counted = allocs.scope();
        game.runBlockEventsFrame();
      });
  varnel_bench::reportFrameShares(state, ms, 1.0);
  state.counters["registered"] = static_cast<double>(registered);
  if (!ms.empty()) state.counters["allocs_per_op"] = static_cast<double>(allocs.total) / static_cast<double>(ms.size());
}
BENCHMARK(BM_BlockEventPassReferenceWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
