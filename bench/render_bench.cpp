// Drawing the world through render chunks, against the frame's budgets (20 ms a frame; one chunk
// rebuilt after a block edit in 0.3 ms; one draw call per chunk):
// - an edit: one cell changed and its chunk's queue rendered (what a frame does after a block
//   edit), and the full render of a chunk of 256 blocks (a chunk seen for the first time);
// - chunks of state-driven, shaped and linked blocks (wire, fences, liquids, fire: each reads its
//   neighbours in the open world) seen for the first time, and an edit among the linked ones;
// - one frame's block frame events over the block event window around the camera (80 x 64 cells)
//   all water on a tick the liquids redraw, then all fire (which redraws every frame): each within
//   2 ms, 10 % of the frame;
// - the frame's drawing of the 6 x 4 chunk window at zoom 30 over solid ground, on a real GL ES 2
//   context (argument 1) and on GL functions that do nothing (argument 0, the engine's share);
//   "draws" counts the draw calls per frame.
// The same on the reference world (see BenchWorld.hpp) opened from storage into the open
// application at 50 frames a second, at the spawn: the chunk window drawn, the window's chunks
// rendered afresh, and an edit at the player's feet.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "blocks/Block.hpp"
#include "quorant/Image.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/RenderChunk.hpp"
#include "renderers/Textures.hpp"
#include "renderers/blocks/Q_Fire.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace {

// GL functions that do nothing, with shaders that compile (so that every draw runs its whole
// path): the engine's share of a frame.
quorant::GLContext* compilingStubGL() { return varnel_bench::CountingGL::over(platform::GLApi::stub(), false); }

// 160 x 128 cells of solid ground (stone with ores and gravel, dirt in the top rows): every
// chunk of the window is full, the most a frame can draw.
std::shared_ptr<varnel::World> groundWorld() {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 160;
  world->worldHeight = 128;
  const char* kinds[] = {"r", "r", "clore", "r", "in", "r", "gv", "r"};
  for (int32_t x = 0; x < 160; ++x)
    for (int32_t y = 0; y < 128; ++y) world->setFG(x, y, y > 120 ? "dt" : kinds[(x * 7 + y * 3) % 8]);
  return world;
}

quorant::Ref<quorant::Scene> gameScene() {
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  return scene;
}

// The world screen open in the application, as in play: block objects are made with their
// drawing queued, and the renderers read the open world's cells and tick.
struct OpenGame {
  std::unique_ptr<varnel::Main> app;
  std::shared_ptr<varnel::Game> game;

  explicit OpenGame(std::shared_ptr<varnel::World> world) {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    // The application points storage at the player's own folder: a benchmark keeps its own.
    const std::optional<std::string> storage = quorant::LocalStorage::getDirectory();
    app = std::make_unique<varnel::Main>(services);
    quorant::LocalStorage::setDirectory(storage);
    game = std::make_shared<varnel::Game>(std::move(world), gameScene(), app.get());
    app->game = game;
  }
  OpenGame(OpenGame&&) = default;
  ~OpenGame() {
    if (app) app->game.reset();
  }
};

// The timed loop of a chunk seen for the first time: fresh block objects without renderers, as
// after a scene change (not timed), then the chunk at (16, 16) made and drawn.
void renderChunkFirstTime(benchmark::State& state, varnel::World& world, varnel::Game& game) {
  for (auto _ : state) {
    state.PauseTiming();
    world.resetWorldChunks();
    game.worldView.renderChunks.clear();
    world.getBlock(16, 16, true);
    world.getBlock(24, 16, true);
    world.getBlock(16, 24, true);
    world.getBlock(24, 24, true);
    state.ResumeTiming();
    varnel::RenderChunk* chunk = game.getRenderChunk(16, 16, true);
    benchmark::DoNotOptimize(chunk->blocksRendering);
  }
}

struct NothingBetween {
  void operator()() const {}
};

// The timed loop of edits in a drawn chunk: `edit` (n) changes the n-th edit's cells and queues
// them, then the chunk renders its queue (what the next frame's drawing does first); `between`
// runs untimed after each edit (the rest of a frame), when given.
template <class Edit, class Between = NothingBetween>
void renderChunkEdits(benchmark::State& state, varnel::RenderChunk& chunk, Edit edit, Between between = {}) {
  int64_t n = 0;
  for (auto _ : state) {
    edit(n++);
    chunk.renderChanges();
    if constexpr (!std::is_same_v<Between, NothingBetween>) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
  }
}

void BM_RenderChunkEdit(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  auto world = groundWorld();
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  varnel::RenderChunk* chunk = game->getRenderChunk(32, 32, true);
  renderChunkEdits(state, *chunk, [&](int64_t n) {
    const int32_t x = 32 + static_cast<int32_t>(n % 16);
    const int32_t y = 32 + static_cast<int32_t>((n / 16) % 16);
    world->setFG(x, y, (n & 1) ? "r" : "cs");
    game->renderBlock(x, y);
  });
}
BENCHMARK(BM_RenderChunkEdit)->Unit(benchmark::kMicrosecond);

void BM_RenderChunkFullRender(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  auto world = groundWorld();
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  renderChunkFirstTime(state, *world, *game);
}
BENCHMARK(BM_RenderChunkFullRender)->Unit(benchmark::kMicrosecond);

// A chunk of nothing but state-driven blocks, each with its stored state (torches on walls, carved
// pumpkins, sloped powered rails, frosted ice, levers, turned ground), seen for the first time:
// every renderer reads its state and writes its one or two quads.
void BM_RenderChunkOfStateBlocks(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  auto world = groundWorld();
  const char* kinds[] = {"th", "pk", "railp", "fice", "lever", "cdt", "halfr", "wd"};
  for (int32_t x = 16; x < 32; ++x)
    for (int32_t y = 16; y < 32; ++y) {
      const int32_t k = (x + y) % 8;
      quorant::Dyn s((x * 3 + y) % 4 + 1);
      if (k == 2) {
        // A rail: sloped, with a full signal.
        quorant::Dyn signal = quorant::Dyn::array({quorant::Dyn(15)});
        s = quorant::Dyn::array({quorant::Dyn(2), signal});
      }
      world->states.set(x, y, s);
      world->states2.set(x, y, quorant::Dyn(1));
      world->setFG(x, y, kinds[k]);
    }
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  renderChunkFirstTime(state, *world, *game);
}
BENCHMARK(BM_RenderChunkOfStateBlocks)->Unit(benchmark::kMicrosecond);

// A chunk of the shaped, furnished and animated blocks, each with its records: stairs and pistons
// at their facings, gates, redstone torches, lanterns, cauldrons, brewing stands with bottles,
// cakes, magma, stained glass, grown crops, lily pads, dispensers, enchantment tables and the
// healing crystal. Most write two or three quads; magma adds its own.
void BM_RenderChunkOfShapedBlocks(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  auto world = groundWorld();
  const char* kinds[] = {"staircs", "piston", "fncg", "rstorch", "lant",     "cauldron", "brew", "cake",
                         "magma",   "gs",     "seed", "lp",      "dispense", "enchant",  "hcl",  "cmp"};
  const quorant::Dyn potion =
      quorant::Dyn::array({quorant::Dyn("potion"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()});
  for (int32_t x = 16; x < 32; ++x)
    for (int32_t y = 16; y < 32; ++y) {
      const int32_t k = (x * 5 + y) % 16;
      const std::string_view kind = kinds[k];
      if (kind == "gs")
        world->states.set(x, y, quorant::Dyn("lightblue"));
      else
        world->states.set(x, y, quorant::Dyn((x + y) % 4 + 1));
      if (kind == "seed") world->wheat.set(x, y, quorant::Dyn((x + y) % 7 + 1));
      if (kind == "brew")
        world->toBrew.set(x, y,
                          quorant::Dyn::record(
                              {{varnel::BrewingStandRecord::OUTPUT, quorant::Dyn::array({potion, potion, potion})}}));
      world->setFG(x, y, kinds[k]);
    }
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  renderChunkFirstTime(state, *world, *game);
}
BENCHMARK(BM_RenderChunkOfShapedBlocks)->Unit(benchmark::kMicrosecond);

// The chunk at (16, 16) of linked blocks, over the ground world's stone, from the bottom row up:
// - rows 0 to 3, fences in runs (wooden, nether brick, iron bars): joined on both sides, on one
//   (the wooden ones of row 0 stand their end post on the stone below) or on none;
// - rows 4 to 7, fire between wooden fences: flames lean in from the burning sides and stand on
//   the fences below;
// - rows 8 to 11, water, lava and acid at varied levels, their surfaces joined across cells;
// - rows 12 to 15, wire at every signal strength among nether fences, climbing towards wire above
//   on one side, both or neither.
std::shared_ptr<varnel::World> linkedBlocksWorld() {
  auto world = groundWorld();
  const char* fences[] = {"fnc", "fnc", "fnc", "nfnc", "nfnc", "fnc", "ibar", "ibar"};
  const char* liquids[] = {"wr", "wr", "wr", "wr", "wr", "wr", "la", "la",
                           "la", "la", "ad", "ad", "ad", "ad", "wr", "wr"};
  for (int32_t lx = 0; lx < 16; ++lx)
    for (int32_t ly = 0; ly < 16; ++ly) {
      const int32_t x = 16 + lx;
      const int32_t y = 16 + ly;
      if (ly < 4) {
        world->setFG(x, y, fences[(lx + ly) % 8]);
      } else if (ly < 8) {
        world->setFG(x, y, (lx + ly) % 2 == 0 ? "fire" : "fnc");
      } else if (ly < 12) {
        world->water.set(x, y,
                         quorant::Dyn::array({quorant::Dyn((lx * 3 + ly) % 11), quorant::Dyn((lx * 3 + 3 + ly) % 11)}));
        world->setFG(x, y, liquids[lx]);
      } else if ((lx + ly) % 3 != 0) {
        world->hasSignal.set(x, y, quorant::Dyn::array({quorant::Dyn((lx + 5 * ly) % 17), quorant::Dyn(1)}));
        world->setFG(x, y, "rsd");
      } else {
        world->setFG(x, y, "nfnc");
      }
    }
  return world;
}

// The linked chunk seen for the first time: every renderer looks at its neighbours. "quads" counts
// the chunk's quads (a fire writes four).
void BM_RenderChunkOfLinkedBlocks(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  OpenGame open(linkedBlocksWorld());
  renderChunkFirstTime(state, *open.game->world, *open.game);
  if (varnel::RenderChunk* chunk = open.game->getRenderChunk(16, 16))
    state.counters["quads"] = benchmark::Counter(static_cast<double>(chunk->entity->numQuads));
}
BENCHMARK(BM_RenderChunkOfLinkedBlocks)->Unit(benchmark::kMicrosecond);

// An edit in the drawn linked chunk: a cell changes kind (wire, fence, water, fire in turn, over
// the whole chunk), and its four neighbours are made again as well, since a linked neighbour
// draws itself by the changed cell: five cells rendered afresh per edit, the most one edit asks.
// Between edits the frame's block events run (untimed), as every frame does: they let go of the
// replaced animated blocks.
void BM_RenderChunkOfLinkedBlocksEdit(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  OpenGame open(linkedBlocksWorld());
  varnel::Game& game = *open.game;
  varnel::World& world = *game.world;
  varnel::RenderChunk* chunk = game.getRenderChunk(16, 16, true);
  game.camera.set(24, -24);  // the chunk inside the block event window
  const char* kinds[] = {"rsd", "fnc", "wr", "fire"};
  renderChunkEdits(
      state, *chunk,
      [&](int64_t n) {
        const int32_t x = 16 + static_cast<int32_t>((n * 7) % 16);
        const int32_t y = 16 + static_cast<int32_t>((n / 16) % 16);
        world.setFG(x, y, kinds[n % 4]);
        game.renderBlock(x, y);
        for (const auto& [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) game.reloadBlock(x + dx, y + dy);
      },
      [&] { game.runBlockEventsFrame(); });
}
BENCHMARK(BM_RenderChunkOfLinkedBlocksEdit)->Unit(benchmark::kMicrosecond);

// The camera at (80, -64): the block event window is the columns 40 to 119 and the rows 32 to 95,
// ten by eight world chunks. `fill` (x, y) sets each cell of the window. Every render chunk over
// the window is made, as drawing it once in view does: each block draws and, when its renderer
// animates, asks for its frame events.
template <class Fill>
OpenGame blockEventWindow(Fill fill) {
  auto world = groundWorld();
  for (int32_t x = 40; x < 120; ++x)
    for (int32_t y = 32; y < 96; ++y) fill(*world, x, y);
  OpenGame open(world);
  open.game->camera.set(80, -64);
  for (int32_t x = 40; x < 120; x += 8)
    for (int32_t y = 32; y < 96; y += 8) open.game->getRenderChunk(x, y, true);
  return open;
}

// Frame after frame, the world screen's pass over the window's block events; `nextTick` (tick)
// gives each frame's tick (untimed). "events" counts the frame events registered in the window.
template <class NextTick>
void frameEvents(benchmark::State& state, OpenGame& open, NextTick nextTick) {
  varnel::Game& game = *open.game;
  varnel::World& world = *game.world;
  size_t events = 0;
  for (const auto& [key, chunk] : world.chunks)
    if (chunk->chunkX >= 5 && chunk->chunkX < 15 && chunk->chunkY >= 4 && chunk->chunkY < 12)
      events += chunk->blockEventsFrameArray.size();
  const std::vector<double> ms = varnel_bench::timeEach(
      state, [&] { world.tick = nextTick(world.tick); }, [&] { game.runBlockEventsFrame(); });
  state.counters["events"] = benchmark::Counter(static_cast<double>(events));
  if (!ms.empty()) state.counters["median_share_of_frame_%"] = ms[ms.size() / 2] / 20.0 * 100;
}

// Water at varied levels over the whole window, each frame on a tick the liquids redraw (a
// multiple of 4): every cell writes its sloped quad.
void BM_FrameEventsOfWaterWindow(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  OpenGame open = blockEventWindow([](varnel::World& w, int32_t x, int32_t y) {
    w.water.set(x, y, quorant::Dyn::array({quorant::Dyn((x * 3 + y) % 11), quorant::Dyn((x * 3 + 3 + y) % 11)}));
    w.setFG(x, y, "wr");
  });
  frameEvents(state, open, [](int32_t tick) { return tick - tick % 4 + 4; });
}
BENCHMARK(BM_FrameEventsOfWaterWindow)->Unit(benchmark::kMicrosecond);

// Fire over the whole window, frame after frame (odd and even ticks): with argument 0 the flames
// as the cells light them (fire beside fire burns nothing, so each cell still picks four frames
// but finds its four quads empty already), with argument 1 all four flames of every cell lit,
// the most a cell draws.
void BM_FrameEventsOfFireWindow(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  OpenGame open = blockEventWindow([](varnel::World& w, int32_t x, int32_t y) { w.setFG(x, y, "fire"); });
  if (state.range(0) != 0)
    for (int32_t x = 40; x < 120; ++x)
      for (int32_t y = 32; y < 96; ++y)
        if (varnel::Block* block = open.game->world->getBlock(x, y))
          if (auto* fire = dynamic_cast<varnel::Q_Fire*>(block->renderer.get())) fire->setLit(true, true, true, true);
  frameEvents(state, open, [](int32_t tick) { return tick + 1; });
}
BENCHMARK(BM_FrameEventsOfFireWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The context the argument asks for: 1 a real GL ES 2 one, 0 GL functions that do nothing; null
// (the case skipped) when there is no real one.
quorant::GLContext* chosenGL(benchmark::State& state) {
  quorant::GLContext* c = state.range(0) != 0 ? varnel_bench::realGL() : compilingStubGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  return c;
}

// Times the drawing of the chunk window around the game's camera, frame after frame, on `c`:
// every chunk of the window made by one frame before.
void timeChunkWindowDraws(benchmark::State& state, quorant::GLContext* c, varnel::Game& game) {
  quorant::Scene& scene = *game.scene;
  game.renderWorld();  // every chunk of the window made once
  scene.render();
  uint64_t frames = 0;
  const quorant::GLContext::Counts before = c->counts();
  for (auto _ : state) {
    scene.clear();
    game.renderWorld();
    scene.render();
    c->finish();
    ++frames;
  }
  const quorant::GLContext::Counts after = c->counts();
  state.counters["draws"] = benchmark::Counter(static_cast<double>(after.draws - before.draws) / frames);
  state.counters["chunks"] = benchmark::Counter(static_cast<double>(game.worldView.renderChunks.size()));
}

void BM_DrawChunkWindowAtZoom30(benchmark::State& state) {
  quorant::GLContext* c = chosenGL(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  varnel_bench::buildAtlasOnce();
  varnel_bench::forgetContextObjects();
  auto world = groundWorld();
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  // The camera in the middle of the ground: the whole 6 x 4 window is solid.
  game->camera.set(80, -64);
  game->zoom = 30;
  timeChunkWindowDraws(state, c, *game);
}
BENCHMARK(BM_DrawChunkWindowAtZoom30)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference world opened from storage into the open application, at 50 frames a second and
// without sounds, the camera on the player at the spawn (the game's zoom, 30).
struct ReferenceGame {
  varnel_bench::AtFiftyFps fps;
  varnel_bench::Silent silent;
  OpenGame open;
  // On the current GL context.
  ReferenceGame() : open(opened()) {
    varnel::World& world = *open.game->world;
    open.game->camera.set(world.worldX, world.worldY);
  }
  static OpenGame opened() {
    varnel_bench::referenceWorldOnce("varnel-render-bench");
    varnel_bench::buildAtlasOnce();
    varnel_bench::forgetContextObjects();
    return OpenGame(varnel_bench::openReference());
  }
};

// The frame's drawing of the chunk window at the spawn: desert, a pond, trees and the sky
// behind them, partly empty chunks among full ones. Argument 1 a real GL ES 2 context, 0 the
// engine's share; "draws" per frame.
void BM_DrawChunkWindowReferenceWorld(benchmark::State& state) {
  quorant::GLContext* c = chosenGL(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  ReferenceGame ref;
  timeChunkWindowDraws(state, c, *ref.open.game);
}
BENCHMARK(BM_DrawChunkWindowReferenceWorld)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every render chunk of the window at the spawn rendered afresh, as the first frame at a place
// draws them (after a scene change or a trip): the world's chunks dropped and loaded again
// untimed, then the window drawn once. "t_per_chunk" is the time per chunk made (seconds).
void BM_RenderWindowChunksReferenceWorld(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  ReferenceGame ref;
  varnel::Game& game = *ref.open.game;
  varnel::World& world = *game.world;
  game.renderWorld();
  std::vector<std::pair<int32_t, int32_t>> made;
  // The world chunks the window loaded (8 cells a side), by a cell of each.
  for (const auto& [key, chunk] : world.chunks) made.emplace_back(chunk->chunkX * 8, chunk->chunkY * 8);
  size_t chunks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.scene->clear();
    world.resetWorldChunks();
    game.worldView.renderChunks.clear();
    for (const auto& [x, y] : made) world.getChunk(x, y, true);
    state.ResumeTiming();
    game.renderWorld();
    chunks += game.worldView.renderChunks.size();
  }
  state.counters["chunks"] = benchmark::Counter(static_cast<double>(game.worldView.renderChunks.size()));
  state.counters["t_per_chunk"] =
      benchmark::Counter(static_cast<double>(chunks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderWindowChunksReferenceWorld)->Unit(benchmark::kMicrosecond);

// An edit at the spawn: the cells of the render chunk under the player's feet in turn set to
// cobblestone and back to their own kind, and the chunk's queue rendered (against the 0.3 ms of
// one chunk rebuilt after an edit); the frame's block events run untimed between edits.
void BM_RenderChunkEditReferenceWorld(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  ReferenceGame ref;
  varnel::Game& game = *ref.open.game;
  varnel::World& world = *game.world;
  constexpr int32_t SIZE = varnel::RenderChunk::SIZE;
  const int32_t x0 = varnel::CellCoords::floor(world.worldX) / SIZE * SIZE;
  const int32_t y0 = (varnel::CellCoords::floor(-world.worldY) - 1) / SIZE * SIZE;
  varnel::RenderChunk* chunk = game.getRenderChunk(x0, y0, true);
  std::vector<std::string> own;
  for (int32_t i = 0; i < SIZE * SIZE; ++i) own.push_back(world.getFG(x0 + i % SIZE, y0 + i / SIZE));
  renderChunkEdits(
      state, *chunk,
      [&](int64_t n) {
        const auto i = static_cast<int32_t>(n % (SIZE * SIZE));
        const int32_t x = x0 + i % SIZE;
        const int32_t y = y0 + i / SIZE;
        world.setFG(x, y, (n / (SIZE * SIZE)) % 2 == 0 ? std::string_view("cs") : std::string_view(own[i]));
        game.renderBlock(x, y);
      },
      [&] { game.runBlockEventsFrame(); });
}
BENCHMARK(BM_RenderChunkEditReferenceWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
