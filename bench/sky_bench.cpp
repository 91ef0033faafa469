// The look of time and depth, per frame, against the 20 ms frame: the sky (backdrop gradients,
// stars, sun and moon, tree band) with its darkness step, and the light overlay (the light map
// rendered off screen with 24 torch lights and the composite over the scene), with the clouds
// and the vignette; on a real GL ES 2 context (argument 1) and on GL functions that do nothing
// (argument 0, the engine's share). "draws" counts the draw calls per frame of what is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace {

constexpr double SKY_FRAME_MS = 20.0;

void loadSkyImagesOnce() {
  static const bool loaded = [] {
    varnel_bench::buildAtlasOnce();
    for (const char* name : {"world/sun_and_moon", "world/stars", "backgrounds/background_trees",
                             "backgrounds/nether_bg", "backgrounds/ender_bg", "world/pumpkin_overlay"}) {
      const std::string id = std::string(name).substr(std::string(name).find('/') + 1);
      quorant::AssetManager::loadImage(std::string("assets/images/") + name + ".png", id);
    }
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return true;
  }();
  (void)loaded;
}

// Each benchmark starts on its own context with no programs or textures of another.
void forgetSkyContextObjects() {
  quorant::shader::ShaderCaches::reset();
  quorant::Image::resetStatics();
  if (const auto& atlas = varnel::Textures::blockTextures) {
    atlas->textureLocation = 0;
    atlas->dirtyBuffer = true;
  }
}

// An overworld of 200 x 100, ground up to row 90, the player on it at dusk (the gradients and
// the bodies at their busiest), 24 torches around the view.
std::shared_ptr<varnel::World> duskWorld(int32_t sceneNum) {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 200;
  world->worldHeight = 100;
  world->sceneNum = sceneNum;
  world->tim = 48;
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y <= 90; ++y) world->setFG(x, y, y == 90 ? "dtg" : "r");
  world->worldX = 100.5;
  world->worldY = -91;
  return world;
}

template <class Step>
void skyFrames(benchmark::State& state, int32_t sceneNum, Step step) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  loadSkyImagesOnce();
  forgetSkyContextObjects();
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  auto world = duskWorld(sceneNum);
  auto game = std::make_shared<varnel::Game>(world, scene);
  game->camera.set(world->worldX, world->worldY);
  game->zoom = 30;
  for (int32_t i = 0; i < 24; ++i)
    game->lighting->addLight(quorant::cat("torch", i), varnel::LightType::TORCH, 92.5 + (i % 8) * 2.5,
                             84.5 + (i / 8) * 3.0);
  step(*game);  // everything made once
  scene->render();
  uint64_t frames = 0;
  const quorant::GLContext::Counts before = c->counts();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene->clear();
    ++world->tick;
    step(*game);
    scene->render();
    c->finish();
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const quorant::GLContext::Counts after = c->counts();
  state.counters["draws"] = benchmark::Counter(static_cast<double>(after.draws - before.draws) / frames);
  state.counters["share_of_frame_%"] = benchmark::Counter(ms / frames / SKY_FRAME_MS * 100);
}

void BM_SkyFrame(benchmark::State& state) {
  skyFrames(state, 1, [](varnel::Game& g) {
    g.calculateDarkness();
    g.renderSky();
  });
}
BENCHMARK(BM_SkyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LightOverlayFrame(benchmark::State& state) {
  skyFrames(state, 1, [](varnel::Game& g) {
    g.calculateDarkness();
    g.lighting->update();
  });
}
BENCHMARK(BM_LightOverlayFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Sky, light overlay, clouds and vignette together: all that this part of the frame adds.
void BM_SkyLightCloudsVignette(benchmark::State& state) {
  skyFrames(state, 1, [](varnel::Game& g) {
    g.calculateDarkness();
    g.renderSky();
    g.lighting->update();
    g.sky.clouds->update();
    g.renderVignette();
  });
}
BENCHMARK(BM_SkyLightCloudsVignette)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NetherSkyAndLight(benchmark::State& state) {
  skyFrames(state, 2, [](varnel::Game& g) {
    g.calculateDarkness();
    g.renderSky();
    g.lighting->update();
  });
}
BENCHMARK(BM_NetherSkyAndLight)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
