// The HUD against the frame's budget (20 ms a frame): one frame of everything it can show at once
// (the hotbar with nine stacks and its pointer handling, the hearts shaking, the poisoned
// drumsticks, a diamond set, the air bubbles, the experience bar and its level, the held item's
// name, the boss bar, the reticle and a sign) should take under 0.5 ms, 2.5 % of the frame.
// Argument 0 runs it on GL functions that do nothing (the engine's and the HUD's own share);
// argument 1 on the real context, with the HUD's entities rendered into the scene and waited for.
// The count texture, made once per opened world, is measured on the real context.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "blockdata/BlockData.hpp"
#include "hud/Hud.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Scene.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

Dyn hudBenchStack(const char* type, int32_t count, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}
Dyn hudBenchPiece(const char* type) { return Dyn::array({Dyn(type), Dyn(0), Dyn::record()}); }

void loadHudImages() {
  static const bool loaded = [] {
    for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES) {
      const std::string id = image.id;
      if (id == "ui" || id == "hotbar" || id == "boss_bar" || id == "reticle" || id == "sign")
        quorant::AssetManager::loadImage(image.path, id);
    }
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return true;
  }();
  (void)loaded;
}

void BM_HudFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  loadHudImages();
  {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<varnel::Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
    auto world = std::make_shared<varnel::World>();
    world->worldWidth = 60;
    world->worldHeight = 30;
    world->worldX = 30.5;
    world->worldY = -14;
    const char* types[] = {"dt", "cs", "wp", "r", "IronPickaxe", "IronSword", "th", "cl", "DiamondSword"};
    for (int32_t i = 0; i < 9; ++i) world->inventoryList.set(i, hudBenchStack(types[i], 1 + 7 * i, i == 4 ? 140 : 0));
    world->health = 5;
    world->food = 250;
    world->air = 4;
    world->experience = 1275;
    world->effects.set("poison", Dyn::record({{"duration", Dyn(1000000)}, {"level", Dyn(1)}}));
    world->armors = Dyn::array({hudBenchPiece("DiamondCap"), hudBenchPiece("DiamondShirt"),
                                hudBenchPiece("DiamondPants"), hudBenchPiece("DiamondShoes")});
    auto game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -14);
    game->rotAngle = -0.6;
    game->hud.bossBarFrame = 51;
    app->mouse = quorant::Point(300, 395);  // over a hotbar slot
    const bool real = state.range(0) != 0;
    for (auto _ : state) {
      app->scene->clear();
      // The message keeps showing: a new name whenever it would fade.
      if (game->hud.itemMessageCountdown < 20) game->itemMessageChangeItem(world->tick % 2 ? "Cobblestone" : "Dirt");
      game->renderReticle();
      game->renderHUD();
      game->renderBossBar();
      game->showSign("Welcome to Varnel! Mind the lava below the old mine.");
      game->renderSign();
      if (real) {
        app->scene->render();
        gl->finish();
      }
      ++world->tick;
      ++app->tick;
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The numbers 1 to 64 drawn twice over, blurred and composed, once per opened world.
void BM_ItemNumberTexture(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::realGL();
  if (!gl) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  {
    auto scene = quorant::makeRef<quorant::Scene>(1, 1);
    scene->setup2D(552, 414, quorant::Color(0xFF000000));
    auto game = std::make_shared<varnel::Game>(std::make_shared<varnel::World>(), scene);
    for (auto _ : state) {
      quorant::Ref<quorant::Image> old = game->hud.itemNumberTexture;
      game->generateItemNumberTexture();
      gl->finish();
      state.PauseTiming();
      old->destroy();
      state.ResumeTiming();
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
}
BENCHMARK(BM_ItemNumberTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
