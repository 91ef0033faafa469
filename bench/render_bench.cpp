// Drawing the world through render chunks, against the frame's budgets (20 ms a frame; one chunk
// rebuilt after a block edit in 0.3 ms; one draw call per chunk):
// - an edit: one cell changed and its chunk's queue rendered (what a frame does after a block
//   edit), and the full render of a chunk of 256 blocks (a chunk seen for the first time);
// - the frame's drawing of the 6 x 4 chunk window at zoom 30 over solid ground, on a real GL ES 2
//   context (argument 1) and on GL functions that do nothing (argument 0, the engine's share);
//   "draws" counts the draw calls per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "render/RenderChunk.hpp"
#include "render/Textures.hpp"
#include "world/World.hpp"

namespace {

void buildAtlasOnce() {
  static const bool built = [] {
    varnel::BlockData::generateBlockData();
    varnel::Textures::texturePackInit();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return varnel::Textures::texturePackCheckImages();
  }();
  (void)built;
}

// Programs and textures belong to the context that made them: each benchmark starts on its own
// context with none, or the real context would draw with the stub's programs (and nothing).
void forgetContextObjects() {
  quorant::shader::ShaderCaches::reset();
  quorant::Image::resetStatics();
  if (const auto& atlas = varnel::Textures::blockTextures) {
    atlas->textureLocation = 0;
    atlas->dirtyBuffer = true;
  }
}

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

// The timed loop of a chunk seen for the first time: fresh block objects without renderers, as
// after a scene change (not timed), then the chunk at (16, 16) made and drawn.
void renderChunkFirstTime(benchmark::State& state, varnel::World& world, varnel::Game& game) {
  for (auto _ : state) {
    state.PauseTiming();
    world.resetWorldChunks();
    game.renderChunks.clear();
    world.getBlock(16, 16, true);
    world.getBlock(24, 16, true);
    world.getBlock(16, 24, true);
    world.getBlock(24, 24, true);
    state.ResumeTiming();
    varnel::RenderChunk* chunk = game.getRenderChunk(16, 16, true);
    benchmark::DoNotOptimize(chunk->blocksRendering);
  }
}

void BM_RenderChunkEdit(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  buildAtlasOnce();
  forgetContextObjects();
  auto world = groundWorld();
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  varnel::RenderChunk* chunk = game->getRenderChunk(32, 32, true);
  int64_t n = 0;
  for (auto _ : state) {
    const int32_t x = 32 + static_cast<int32_t>(n % 16);
    const int32_t y = 32 + static_cast<int32_t>((n / 16) % 16);
    world->setFG(x, y, (n & 1) ? "r" : "cs");
    game->renderBlock(x, y);
    chunk->renderChanges();
    ++n;
  }
}
BENCHMARK(BM_RenderChunkEdit)->Unit(benchmark::kMicrosecond);

void BM_RenderChunkFullRender(benchmark::State& state) {
  varnel_bench::UseGL use(compilingStubGL());
  buildAtlasOnce();
  forgetContextObjects();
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
  buildAtlasOnce();
  forgetContextObjects();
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
  buildAtlasOnce();
  forgetContextObjects();
  auto world = groundWorld();
  const char* kinds[] = {"staircs", "piston", "fncg", "rstorch", "lant",    "cauldron", "brew", "cake",
                         "magma",   "gs",     "seed", "lp",      "dispense", "enchant", "hcl",  "cmp"};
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
        world->toBrew.set(x, y, quorant::Dyn::record({{"output", quorant::Dyn::array({potion, potion, potion})}}));
      world->setFG(x, y, kinds[k]);
    }
  auto game = std::make_shared<varnel::Game>(world, gameScene());
  renderChunkFirstTime(state, *world, *game);
}
BENCHMARK(BM_RenderChunkOfShapedBlocks)->Unit(benchmark::kMicrosecond);

void BM_DrawChunkWindowAtZoom30(benchmark::State& state) {
  const bool real = state.range(0) != 0;
  quorant::GLContext* c = real ? varnel_bench::realGL() : compilingStubGL();
  if (!c) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(c);
  buildAtlasOnce();
  forgetContextObjects();
  auto world = groundWorld();
  auto scene = gameScene();
  auto game = std::make_shared<varnel::Game>(world, scene);
  // The camera in the middle of the ground: the whole 6 x 4 window is solid.
  game->camera.set(80, -64);
  game->zoom = 30;
  game->renderWorld();  // every chunk of the window made once
  scene->render();
  uint64_t frames = 0;
  const quorant::GLContext::Counts before = c->counts();
  for (auto _ : state) {
    scene->clear();
    game->renderWorld();
    scene->render();
    c->finish();
    ++frames;
  }
  const quorant::GLContext::Counts after = c->counts();
  state.counters["draws"] = benchmark::Counter(static_cast<double>(after.draws - before.draws) / frames);
  state.counters["chunks"] = benchmark::Counter(static_cast<double>(game->renderChunks.size()));
}
BENCHMARK(BM_DrawChunkWindowAtZoom30)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
