// The tutorial and the touch controls against the frame's budget (20 ms a frame): a frame of
// `renderTutorial` during a step (the movement step with its keys rising and fading in over and
// over, so that every text's colour changes every frame; the mining step with the second-click
// key) and a frame of `renderTouchControls` (the pad's pieces turned and rewritten, a piece and a
// button lit, the three labels) should each take under 0.2 ms, 1 % of the frame.
// Argument 0 runs it on GL functions that do nothing (the engine's and the routine's own share);
// argument 1 on the real context, with the entities rendered into the scene and waited for (the
// empty scene's rendering and waiting measured alone for comparison).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/TutorialAndTouch.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

void loadInterfaceImage() {
  static const bool loaded = (varnel_bench::loadGameImages([](std::string_view id) { return id == "ui"; }), true);
  (void)loaded;
}

// A world screen inside an application on the 552 x 414 game scene, and what each frame of the
// benchmark draws into it.
template <typename Draw>
void runFrames(benchmark::State& state, Draw draw) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  loadInterfaceImage();
  {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<varnel::Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
    varnel::GlobalSave::resetKeyBindings();
    auto world = std::make_shared<varnel::World>();
    auto game = std::make_shared<varnel::Game>(world, app->scene);
    const bool real = state.range(0) != 0;
    for (auto _ : state) {
      app->scene->clear();
      draw(*game);
      if (real) {
        app->scene->render();
        gl->finish();
      }
      ++app->tick;
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
  varnel::GlobalSave::reset();
}

// What rendering and waiting for the scene costs with nothing queued: the real context's share
// that the routines below do not add.
void BM_EmptyScene(benchmark::State& state) {
  runFrames(state, [](varnel::Game&) {});
}
BENCHMARK(BM_EmptyScene)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TutorialMovementStep(benchmark::State& state) {
  runFrames(state, [](varnel::Game& game) {
    varnel::TutorialAndTouch& t = game.tutorialTouch;
    // Its first 1.2 seconds again and again: the keys rise and fade in one after the other.
    t.tutorialFrame = 1;
    if (t.tutorialTimerIn >= 60) t.tutorialTimerIn = 0;
    game.renderTutorial();
  });
}
BENCHMARK(BM_TutorialMovementStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TutorialMiningStepWithKey(benchmark::State& state) {
  runFrames(state, [](varnel::Game& game) {
    varnel::GlobalSave::useRightClickKey = true;
    varnel::TutorialAndTouch& t = game.tutorialTouch;
    t.tutorialFrame = 2;
    if (t.tutorialTimerIn >= 60) t.tutorialTimerIn = 0;
    game.renderTutorial();
  });
}
BENCHMARK(BM_TutorialMiningStepWithKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TouchControls(benchmark::State& state) {
  runFrames(state, [](varnel::Game& game) {
    varnel::TutorialAndTouch& t = game.tutorialTouch;
    // A finger rolling round the pad: a piece and a button lit in turn.
    const uint32_t tick = quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0;
    t.touchPad1Pressed = tick % 4 == 0;
    t.touchPad2Pressed = tick % 4 == 1;
    t.touchButtonPressed2 = tick % 2 == 0;
    game.renderTouchControls();
  });
}
BENCHMARK(BM_TouchControls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
