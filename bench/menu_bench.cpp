// The CPU side of one title-page frame of the main menu: the music check, the scrolling
// background, the logo and its shadow, the news line, the panel with its five buttons and the
// diamond, the link icons, the maker's logo, both jumping texts in the air (each a blur of its
// small picture) and the click effect. The GL functions do nothing, which leaves the menu's own
// share of the work. "frameShare" is the time of one frame as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/TextCache.hpp"

namespace {

using varnel::Main;
using varnel::Menu_Main;

constexpr double MENU_FRAME_SECONDS = 0.020;

void BM_TitlePageFrame(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  quorant::shader::ShaderCaches::reset();
  {
    auto picture = [](const char* id, uint32_t w, uint32_t h) {
      quorant::AssetManager::images[id] = quorant::makeRef<quorant::Image>(w, h, 0xFF808080);
    };
    picture("ui", 256, 256);
    picture("things_to_other_places", 321, 70);
    picture("orvath_title", 182, 40);
    picture("spinning_diamond", 81, 27);
    picture("main_menu_bg", 512, 212);
    picture("pick_crack", 92, 32);
    picture("title_logo", 218, 52);
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
    Menu_Main menu(app->scene);
    menu.setNews("Version 1.31.1 is out!", "https://example.org/news");
    app->mouse = quorant::Point(276, 173);  // on "Play!"
    for (auto _ : state) {
      app->tick += 1;
      // Both in the air, far from their resets.
      menu.jumper1Time = 10;
      menu.jumper2Time = 25;
      app->scene->clear();
      menu.prepare();
      menu.run();
    }
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * MENU_FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  varnel::TextCache::resetStatics();
  quorant::AssetManager::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_TitlePageFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
