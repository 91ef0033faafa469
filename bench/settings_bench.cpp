// The settings screen's own work for one frame over the 552 x 414 scene, drawing aside (GL
// functions that do nothing): the options page over the title page with the seed dispenser and
// the pointer on a check box, the key bindings page with a row waiting for a key, and the skin
// database's page of four results, each card walking, under its header; and the upload wizard's
// first step, its four windows of clipped blocks, the pig and the cart, the walker walking.
// "frameShare" is the page's time as a share of the 20 ms frame; the budget is 2.5 %.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/MenuPictures.hpp"
#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Main.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/SkinSearchManager.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using varnel::Main;

constexpr double FRAME_SECONDS = 0.020;

// Four results whose pictures are in their slots already (nothing goes out), each card on the
// "Move" animation.
void fourResults(varnel::Menu_Settings& settings) {
  settings.skinFrame = varnel::Menu_Settings::SKINS_DATABASE;
  settings.run();  // the first frame makes the search manager and the pools
  varnel::SkinSearchManager& q = *settings.skinSearchManager;
  auto picture = quorant::makeRef<quorant::Image>(272, 22, 0xFF336699);
  q.currentResults = quorant::Dyn::array();
  for (int i = 0; i < 4; ++i) {
    quorant::Dyn r = quorant::Dyn::map();
    r.set(varnel::SkinSearchManager::RESULT_ID, quorant::Dyn(100 + i));
    r.set(varnel::SkinSearchManager::RESULT_NAME, quorant::Dyn("Skin"));
    q.currentResults.push(r);
    q.viewer->getTextureSlot(quorant::cat(100 + i), picture.get());
    settings.viewerCache[quorant::cat("list", i)].animation = 1;
  }
  settings.skinPreviewerFrame = varnel::Menu_Settings::DATABASE_LIST;
}

// A picked skin on the first step of the upload wizard, the walk under way.
void uploadStepOne(varnel::Menu_Settings& settings) {
  varnel_bench::buildAtlasOnce();
  quorant::AssetManager::images["mobs"] = quorant::makeRef<quorant::Image>(256, 128, 0xFF808080);
  settings.skinFrame = varnel::Menu_Settings::SKINS_UPLOAD;
  settings.skinForDatabase = quorant::makeRef<quorant::Image>(272, 22, 0xFF336699);
  settings.skinForDatabasePreview = quorant::makeRef<quorant::Image>(272, 22, 0xFF336699);
  settings.gotoSkinUploadFrame(2);
  settings.walkAnimation = 77;
}

void settingsFrames(benchmark::State& state, int32_t page, double x, double y,
                    void (*setup)(varnel::Menu_Settings&) = nullptr) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  quorant::shader::ShaderCaches::reset();
  {
    varnel_test::loadMenuPictures();
    varnel_bench::ScreenBenchWorld bench;
    std::unique_ptr<Main>& app = bench.app;
    app->mainMenu = std::make_unique<varnel::Menu_Main>(app->scene, app.get());
    app->mainMenu->chickenNonsense = quorant::makeRef<varnel::ChickenNonsense>(*app, quorant::Point(100, 100));
    varnel::Menu_Settings settings(app->scene, varnel::Menu_Main::SETTINGS_LAYER_BASE, app.get());
    settings.gotoAndStop(page);
    if (page == 2) settings.bindKey = "up";
    if (setup) setup(settings);
    app->mouse = quorant::Point(x, y);
    app->tick = 1000;
    for (auto _ : state) {
      app->tick += 1;
      app->scene->clear();
      settings.run();
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
  varnel::UI::resetStatics();
  quorant::AssetManager::reset();
  quorant::shader::ShaderCaches::reset();
}

void BM_SettingsOptionsFrame(benchmark::State& state) { settingsFrames(state, 1, 188, 256); }
BENCHMARK(BM_SettingsOptionsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsKeyBindingsFrame(benchmark::State& state) { settingsFrames(state, 2, 301, 162); }
BENCHMARK(BM_SettingsKeyBindingsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsSkinDatabaseFrame(benchmark::State& state) { settingsFrames(state, 3, 111, 239, fourResults); }
BENCHMARK(BM_SettingsSkinDatabaseFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsSkinUploadStepOneFrame(benchmark::State& state) { settingsFrames(state, 3, 5, 5, uploadStepOne); }
BENCHMARK(BM_SettingsSkinUploadStepOneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
