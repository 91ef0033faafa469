// One frame of a settings-like menu page drawn with the interface widgets: 20 text buttons (some
// disabled, some selected tabs), 10 check boxes, 6 radio buttons in two groups, 4 text fields
// (one masked, one empty with a placeholder) and 2 steppers, with the pointer resting on one
// button. The GL functions do nothing, which leaves the widgets' own share of the work.
// "frameShare" is the time of one page frame as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "shader/BlockShader.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::QuadPoolEntity;
using varnel::Main;
using varnel::UI;

constexpr double FRAME_SECONDS = 0.020;

struct StubContext {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  StubContext() { quorant::shader::ShaderCaches::reset(); }
  ~StubContext() {
    UI::resetStatics();
    quorant::shader::ShaderCaches::reset();
  }
};

std::vector<std::string> idsOf(const char* prefix, int n) {
  std::vector<std::string> ids;
  for (int i = 0; i < n; ++i) ids.push_back(prefix + std::to_string(i));
  return ids;
}

// A running application without a splash on a 552 x 414 scene at 50 fps, and a widget pool.
struct MenuPage {
  std::unique_ptr<Main> app;
  quorant::Ref<QuadPoolEntity> pool;
  MenuPage() {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    app = std::make_unique<Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
    app->set_fps(50);
    pool = quorant::makeRef<QuadPoolEntity>(
        nullptr, std::nullopt, varnel::shader::BlockShader::getShader(),
        QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                     {"colorOffset", std::vector<double>(24, 0.0)}});
    pool->layer = 20;
  }
};

void BM_SettingsPageFrame(benchmark::State& state) {
  StubContext context;
  MenuPage page;
  Main* app = page.app.get();
  auto& pool = page.pool;

  const auto buttons = idsOf("button", 20), boxes = idsOf("box", 10), radios = idsOf("radio", 6),
             fields = idsOf("field", 4), steppers = idsOf("stepper", 2);
  const std::vector<std::string> radioValues = {"easy", "normal", "hard", "small", "medium", "large"};
  bool ticked[10] = {};
  std::string groups[2] = {"normal", "large"};
  std::string texts[4] = {"My world", "", "secret", "12345"};
  double numbers[2] = {50, 100};
  int clicks = 0;
  const auto click = [&clicks] { ++clicks; };
  app->mouse = quorant::Point(30, 20);  // on the first button

  for (auto _ : state) {
    app->tick += 1;
    app->scene->clear();
    pool->clearPool();
    for (int i = 0; i < 20; ++i)
      benchmark::DoNotOptimize(UI::addSimpleButtonBetter(buttons[static_cast<size_t>(i)], *pool, 10 + i % 4 * 130,
                                                         10 + i / 4 * 30, 120, 26, 1.77, click, i % 5 == 4,
                                                         i % 10 == 9));
    for (int i = 0; i < 10; ++i)
      UI::checkbox(*pool, boxes[static_cast<size_t>(i)], ticked[i], 10 + i % 2 * 200, 170 + i / 2 * 18,
                   [&ticked, i] { ticked[i] = !ticked[i]; }, false, 150);
    for (int i = 0; i < 6; ++i) {
      const size_t g = static_cast<size_t>(i / 3);
      UI::radio(*pool, radios[static_cast<size_t>(i)], groups[g], radioValues[static_cast<size_t>(i)], 420,
                170 + i * 18, [&groups, &radioValues, g, i] { groups[g] = radioValues[static_cast<size_t>(i)]; },
                false, 90);
    }
    for (int i = 0; i < 4; ++i)
      UI::textfield(*pool, fields[static_cast<size_t>(i)], texts[i], 10 + i % 2 * 270, 280 + i / 2 * 30, 250, 2,
                    [&texts, i](const std::string& t) { texts[i] = t; }, 30, i == 3 ? "0-9" : "",
                    i == 1 ? "Enter chat message" : "", i == 2);
    for (int i = 0; i < 2; ++i)
      UI::numericStepper(*pool, steppers[static_cast<size_t>(i)], numbers[i], 10 + i * 100, 350, 40, 0, 100, 5,
                         [&numbers, i](double v) { numbers[i] = v; });
    pool->resetUnusedQuads();
    app->scene->draw(pool);
  }
  benchmark::DoNotOptimize(clicks);
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["quads"] = pool->numQuads;
}
BENCHMARK(BM_SettingsPageFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame of a page with four selectors, one of them showing its open list of 1,000 options
// scrolled half way, the pointer resting on a row: the list first, then the selectors.
void BM_OpenLongListFrame(benchmark::State& state) {
  StubContext context;
  MenuPage page;
  Main* app = page.app.get();
  auto& pool = page.pool;
  const auto options = idsOf("World number ", 1000);
  const std::vector<std::string> few = {"Small", "Medium", "Large"};
  const auto ids = idsOf("selector", 4);
  int32_t chosen[4] = {500, 1, 2, 0};
  const auto keep = [](int32_t, const std::string&) {};
  UI::dropdown(*pool, ids[0], options, chosen[0], 40, 40, 200, keep);
  // Opened as a press on the first selector does it, then scrolled half way.
  auto record = std::make_shared<varnel::DropdownState>();
  record->open = true;
  record->id = ids[0];
  record->x = 40;
  record->y = 62;
  record->width = 222;
  record->options = options;
  record->index = chosen[0];
  record->onChange = keep;
  record->scrollPosition = 10000 - 55 + 0.5;
  UI::currentDropdown = record;
  app->mouse = quorant::Point(120, 120);  // on a row

  for (auto _ : state) {
    app->tick += 1;
    app->scene->clear();
    pool->clearPool();
    UI::drawDropdown();
    for (int i = 0; i < 4; ++i)
      UI::dropdown(*pool, ids[static_cast<size_t>(i)], i == 0 ? options : few, chosen[i], 40 + i % 2 * 270,
                   40 + i / 2 * 200, 200, keep);
    pool->resetUnusedQuads();
    app->scene->draw(pool);
  }
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["listQuads"] = UI::dropdownEntity ? UI::dropdownEntity->numQuads : 0;
}
BENCHMARK(BM_OpenLongListFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
