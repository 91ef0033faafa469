// The modal dialog's two passes for one frame: a two-button record with a six-line body over
// the 552 x 414 scene, the pointer resting on its deny button. The GL functions do nothing,
// which leaves the dialog's own share of the work (layout, hover claims, 40 quads, five texts).
// "frameShare" is the time of both passes as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "ui/TextCache.hpp"

namespace {

using varnel::ConfirmationDialog;
using varnel::ConfirmationDialogData;
using varnel::Main;

constexpr double DIALOG_FRAME_SECONDS = 0.020;

void BM_OpenDialogFrame(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::stubGL()};
  quorant::shader::ShaderCaches::reset();
  {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
    ConfirmationDialog dialog(app->scene, app.get());
    int answers = 0;
    dialog.open(std::make_shared<ConfirmationDialogData>(
        "Delete world?",
        "Are you sure you want to delete \"My World\"?\nIt will be gone forever.\nNo backup can bring it "
        "back.\n\nThink twice.\nReally.",
        "Delete!", [&answers] { ++answers; }, "Cancel", [&answers] { ++answers; }));
    app->tick = 1000;
    dialog.prepareInteraction();
    app->mouse = quorant::Point(dialog.denyButtonX + 10, dialog.buttonsY + 10);
    for (auto _ : state) {
      app->tick += 1;
      app->scene->clear();
      dialog.prepareInteraction();
      dialog.run();
    }
    benchmark::DoNotOptimize(answers);
    state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * DIALOG_FRAME_SECONDS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["quads"] = dialog.dialog->numQuads;
  }
  varnel::TextCache::resetStatics();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_OpenDialogFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
