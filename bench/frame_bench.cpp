// A whole world frame drawn on the real rasteriser, against the 20 ms frame: the reference world
// (the overworld generated from "12345"), the player where generation put them, the frame the
// world screen runs (logic step, sky, blocks, particles, vector canvas, light, clouds, vignette,
// HUD) and the scene drawn and finished. At noon on the surface, at midnight on the surface, and
// in a cave by day lit by torches.
//
// Besides the frame's median and 99th percentile, each layer is drawn alone (over the scene's
// own clear, which is taken off) and reported as its share of the frame: "sky_%", "world_%",
// "light_%", "clouds_%", "vignette_%", "vector_%", "hud_%", and its CPU time as "sky_cpu_ms" and so on
// ("empty_cpu_ms" the clear and render of an empty scene, taken off them). "draws" counts the draw calls a frame makes
// (budget 150), "uploads" its texture and buffer uploads. "cpu_median_ms" and "cpu_p99_ms" are
// the process's CPU time per frame, the rasteriser's threads included: on a loaded machine far
// steadier than the clock. "main_cpu_median_ms" and "main_cpu_p99_ms" are the main thread's own
// CPU time per frame (the game's step, the queueing and the driver's side of the draws), the part
// of the frame no rasteriser thread can take over.
//
// The second argument, "shown_only": 1 the frame as the game draws it; 0 as frames were drawn
// before: the layers that show nothing by day drawn all the same (the faded stars and near glow,
// the blank vector canvas uploaded and drawn, the tree strip's clear rows), the light map at the
// scene's full size instead of its small map and the vignette a fill of the scene of its own:
// the saving, in one run. 2:
// as 1 but for the vignette, drawn over the scene rather than into the light map.
//
// The rasteriser's threads are read by Mesa at start: run it twice,
//   LP_NUM_THREADS=8 frame_bench
//   LP_NUM_THREADS=2 taskset -c 0,1 frame_bench
// Under callgrind with --collect-atstart=no only the measured frames are counted (every thread's
// own file with --separate-threads=yes: the first is the main thread's).
// ("lp_threads" shows which run a line came from).
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "render/WorldView.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;

// The calling thread's CPU time so far.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

enum class View { NOON = 0, MIDNIGHT = 1, CAVE = 2 };

void loadImagesOnce() {
  static const bool loaded = [] {
    varnel::BlockData::generateBlockData();
    varnel::Textures::texturePackInit();
    for (const char* name : {"world/sun_and_moon", "world/stars", "backgrounds/background_trees",
                             "backgrounds/nether_bg", "backgrounds/ender_bg", "world/pumpkin_overlay"}) {
      const std::string path = std::string("assets/images/") + name + ".png";
      const std::string id = std::string(name).substr(std::string(name).find('/') + 1);
      quorant::AssetManager::loadImage(path, id);
    }
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return varnel::Textures::texturePackCheckImages();
  }();
  (void)loaded;
}

std::shared_ptr<varnel::Game> generatedGame(const quorant::Ref<quorant::Scene>& scene) {
  auto world = std::make_shared<varnel::World>();
  auto game = varnel_bench::generatedGame(scene, world);
  world->close();  // no exit save of a benchmark's world
  return game;
}

// A room dug 30 blocks under the player, torches along its floor.
void digCave(varnel::Game& game) {
  varnel::World& world = *game.world;
  const auto x0 = static_cast<int32_t>(world.worldX) - 15;
  const auto y0 = static_cast<int32_t>(-world.worldY) - 36;
  for (int32_t x = x0; x < x0 + 30; ++x)
    for (int32_t y = y0; y < y0 + 8; ++y) world.setFG(x, y, "air");
  for (int32_t x = x0 + 2; x < x0 + 30; x += 6) {
    world.setFG(x, y0, "th");
    game.lighting->addLight("blockX" + std::to_string(x) + "Y" + std::to_string(y0), varnel::LightType::TORCH,
                            x + 0.5, y0 + 0.5);
  }
  world.worldY = -(y0 + 1);
}

void BM_WorldFrame(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(c);
  loadImagesOnce();
  varnel_bench::forgetContextObjects();
  varnel::GlobalSave::qual = 3;
  varnel::GlobalSave::soundVol = 0;
  varnel::Game::set_fps(50);
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  std::shared_ptr<varnel::Game> game = generatedGame(scene);
  varnel::World& world = *game->world;
  const auto view = static_cast<View>(state.range(0));
  const bool shownOnly = state.range(1) != 0;
  world.tim = view == View::MIDNIGHT ? 70 : 20;
  game->lighting->fullSizeMap = !shownOnly;
  game->lighting->foldVignette = state.range(1) == 1;
  game->sky.cropTrees = shownOnly;
  if (view == View::CAVE) digCave(*game);
  game->camera.set(world.worldX, world.worldY);

  auto finished = [&](const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    scene->render();
    c->finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  auto frame = [&] {
    scene->clear();
    game->run();
    if (shownOnly) return;
    if (view != View::MIDNIGHT) {
      scene->draw(game->sky.stars);
      scene->draw(game->sky.closeGradient);
    }
    if (game->worldView.vectorRenderer->blank()) {
      game->worldView.vectorRenderer->markPixelsChanged();
      // The whole layer, not the box of an earlier frame's strokes.
      game->worldView.vectorEntity->scissor.reset();
      scene->draw(game->worldView.vectorEntity);
    }
  };
  for (int i = 0; i < 5; ++i) finished(frame);  // chunks made, textures uploaded

  std::vector<double> ms;
  std::vector<double> cpu;
  std::vector<double> mainCpu;
  uint64_t draws = 0;
  uint64_t uploads = 0;
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) {
    const quorant::GLContext::Counts before = c->counts();
    const std::clock_t cpuStart = std::clock();
    const double threadStart = threadCpuMs();
    ms.push_back(finished(frame));
    mainCpu.push_back(threadCpuMs() - threadStart);
    cpu.push_back(static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
    const quorant::GLContext::Counts after = c->counts();
    draws += after.draws - before.draws;
    uploads += after.uploads - before.uploads;
  }
  CALLGRIND_TOGGLE_COLLECT;
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
  state.counters["cpu_p99_ms"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
  std::sort(mainCpu.begin(), mainCpu.end());
  state.counters["main_cpu_median_ms"] = mainCpu[mainCpu.size() / 2];
  state.counters["main_cpu_p99_ms"] = mainCpu[std::min(mainCpu.size() - 1, mainCpu.size() * 99 / 100)];
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
  state.counters["draws"] = static_cast<double>(draws) / static_cast<double>(ms.size());
  state.counters["uploads"] = static_cast<double>(uploads) / static_cast<double>(ms.size());
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0;

  // Each layer alone, the median of 15 draws, less the clear and render of an empty scene.
  // Its CPU time, likewise, goes to "<layer>_cpu_ms".
  double aloneCpu = 0;
  auto alone = [&](const std::function<void()>& draw) {
    std::vector<double> t;
    std::vector<double> tc;
    for (int i = 0; i < 15; ++i) {
      scene->clear();
      const std::clock_t cpuStart = std::clock();
      t.push_back(finished(draw));
      tc.push_back(static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
    }
    std::sort(t.begin(), t.end());
    std::sort(tc.begin(), tc.end());
    aloneCpu = tc[tc.size() / 2];
    return t[t.size() / 2];
  };
  const double empty = alone([] {});
  const double emptyCpu = aloneCpu;
  const std::vector<std::pair<const char*, std::function<void()>>> layers = {
      {"sky_%", [&] { game->renderSky(); }},
      {"world_%", [&] { game->renderWorld(); }},
      {"vector_%",
       [&] {
         game->worldView.vectorEntity->scissor.reset();
         scene->draw(game->worldView.vectorEntity);
       }},
      {"light_%", [&] { game->lighting->update(); }},
      {"clouds_%", [&] { game->sky.clouds->update(); }},
      {"vignette_%", [&] { game->renderVignette(); }},
      {"hud_%", [&] { game->renderHUD(); }},
  };
  for (const auto& [name, draw] : layers) {
    state.counters[name] = std::max(0.0, alone(draw) - empty) / median * 100;
    state.counters[std::string(name, std::string_view(name).size() - 2) + "_cpu_ms"] =
        std::max(0.0, aloneCpu - emptyCpu);
  }
  state.counters["empty_cpu_ms"] = emptyCpu;
  scene->clear();
  game.reset();
  varnel_bench::forgetContextObjects();
}
BENCHMARK(BM_WorldFrame)
    ->ArgNames({"view", "shown_only"})
    ->ArgsProduct({{static_cast<int>(View::NOON), static_cast<int>(View::MIDNIGHT), static_cast<int>(View::CAVE)},
                   {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
