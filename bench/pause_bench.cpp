// The pause screen's own work for one frame over the 552 x 414 scene, drawing aside (GL functions
// that do nothing): the paused page with the pointer on a button, and the achievements list half
// scrolled. "frameShare" is the page's time as a share of the 20 ms frame; the budget is 2.5 %.
//
// The screenshot capture on a real context: the scene's picture copied upright on the GPU, read
// back, made opaque and bound to the page's quad, as the frame that takes a screenshot does.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using varnel::Main;

constexpr double FRAME_SECONDS = 0.020;

std::shared_ptr<varnel::World> smallWorld() {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 40;
  w->worldHeight = 20;
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 10; ++y) w->setFG(x, y, "r");
  w->worldX = 20.5;
  w->worldY = -10;
  w->cheats = false;
  w->achieve = quorant::Dyn::array();
  for (int i = 0; i < 46; ++i) w->achieve.push(quorant::Dyn(i % 2));
  return w;
}

// The application over a 552 x 414 scene, the block table made, no splash.
std::unique_ptr<Main> benchApp() {
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  varnel::MainServices services = varnel::MainServices::standard();
  services.createSplash = nullptr;
  auto app = std::make_unique<Main>(services);
  app->scene = quorant::makeRef<quorant::Scene>(1, 1);
  app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
  return app;
}

// What benchApp and the screen left in statics, emptied for the next benchmark.
void resetStatics() {
  varnel::TextCache::resetStatics();
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}

// The time of one iteration as a share of the 20 ms frame.
void countFrameShare(benchmark::State& state) {
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One page of the pause screen, frame after frame, with the pointer at (x, y).
void pageFrames(benchmark::State& state, int32_t page, double x, double y) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  {
    std::unique_ptr<Main> app = benchApp();
    auto game = std::make_shared<varnel::Game>(smallWorld(), app->scene);
    app->game = game;
    game->set_pawsed(true);
    game->blackScreen->gotoAndStop(page);
    game->blackScreen->achievementsScrollPosition = 379;
    app->mouse = quorant::Point(x, y);
    app->tick = 1000;
    for (auto _ : state) {
      app->tick += 1;
      app->scene->clear();
      game->blackScreen->run();
    }
    countFrameShare(state);
    app->game.reset();
  }
  resetStatics();
}

void BM_PausedPageFrame(benchmark::State& state) { pageFrames(state, varnel::Menu_Pause::PAUSED_PAGE, 250, 250); }
BENCHMARK(BM_PausedPageFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AchievementsFrame(benchmark::State& state) {
  pageFrames(state, varnel::Menu_Pause::ACHIEVEMENTS_PAGE, 200, 200);
}
BENCHMARK(BM_AchievementsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScreenshotCapture(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::realGL();
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  varnel_bench::UseGL use{gl};
  {
    std::unique_ptr<Main> app = benchApp();
    auto game = std::make_shared<varnel::Game>(smallWorld(), app->scene);
    for (auto _ : state) {
      app->scene->clear();
      app->scene->fillRect(quorant::Rectangle(0, 0, 552, 207), quorant::Color(0xFFCC2222));
      app->scene->render();
      game->blackScreen->setScreenshot(app->scene->get_image());
    }
    countFrameShare(state);
  }
  resetStatics();
}
BENCHMARK(BM_ScreenshotCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
