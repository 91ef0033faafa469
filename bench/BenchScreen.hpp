// The application and the small world the inventory screens' benchmarks draw in: the game's
// interface pictures loaded once, a 60 x 30 world with the player in its middle.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Scene.hpp"
#include "world/World.hpp"

namespace varnel_bench {

inline quorant::Dyn benchStack(const char* type, int32_t count, int32_t damage = 0) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), quorant::Dyn(damage), quorant::Dyn::record()});
}

// Loads the game's pictures whose ids `wanted` names, and waits until they are decoded.
template <typename Wanted>
void loadGameImages(Wanted wanted) {
  for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES)
    if (wanted(std::string_view(image.id))) quorant::AssetManager::loadImage(image.path, image.id);
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
}

inline void loadScreenImages() {
  static const bool loaded = (loadGameImages([](std::string_view) { return true; }), true);
  (void)loaded;
}

// The application without its splash and the world, not yet played: a benchmark fills the world,
// then calls start().
struct ScreenBenchWorld {
  std::unique_ptr<varnel::Main> app;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  ScreenBenchWorld() {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    app = std::make_unique<varnel::Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
    world = std::make_shared<varnel::World>();
    world->worldWidth = 60;
    world->worldHeight = 30;
    world->worldX = 30.5;
    world->worldY = -14;
  }
  void start() { game = std::make_shared<varnel::Game>(world, app->scene); }
};

// Runs the benchmark's frames of the screen `update` draws: cleared, updated, rendered (and waited
// for on the real context, argument 0 non-zero), the world and the application ticking on. The
// first frame, which makes the screen's pictures, is left out. Counters: draw calls per frame, the
// mean and worst frame, and the mean's share of the 20 ms frame.
template <typename Update>
void measureScreenFrames(benchmark::State& state, ScreenBenchWorld& bench, quorant::GLContext* gl, Update update) {
  constexpr double FRAME_MS = 20;
  const bool real = state.range(0) != 0;
  std::vector<double> times;
  auto frame = [&] {
    bench.app->scene->clear();
    update();
    bench.app->scene->render();
    if (real) gl->finish();
    ++bench.world->tick;
    ++bench.app->tick;
  };
  frame();
  const quorant::GLContext::Counts before = gl->counts();
  uint64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++frames;
  }
  const quorant::GLContext::Counts after = gl->counts();
  double mean = 0;
  for (double t : times) mean += t;
  mean /= std::max<size_t>(times.size(), 1);
  state.counters["draws"] = benchmark::Counter(static_cast<double>(after.draws - before.draws) / frames);
  state.counters["mean_ms"] = benchmark::Counter(mean);
  state.counters["worst_ms"] = benchmark::Counter(times.empty() ? 0 : *std::max_element(times.begin(), times.end()));
  state.counters["share_of_frame_%"] = benchmark::Counter(mean / FRAME_MS * 100);
}

}  // namespace varnel_bench
