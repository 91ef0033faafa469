// Start-up of the real program, headless (offscreen video, null audio, a data folder of its
// own): the time from starting the process to its first running frame, without the time the
// start-up screen shows itself (a fixed animation of about 5.5 s), and the resident memory once
// it runs. The program says on its output when it runs and how long its start-up screen took.
// Then the quit: from SIGTERM to the end of the process (it saves its settings on the way).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>

#include "platform/ChildProcess.hpp"

namespace {

double secondsNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BM_StartUpToFirstRunningFrame(benchmark::State& state) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "varnel-startup-bench";
  double splashSeconds = 0, residentMiB = 0, withSplash = 0, quitSeconds = 0;
  const std::regex report(R"(Varnel \S+ running after (\d+) ms \((\d+) ms of them in the start-up screen\))");
  for (auto _ : state) {
    // Every run is a first start: no settings yet.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    platform::ChildProcess game;
    std::string error;
    double started = secondsNow();
    if (!game.start({VARNEL_GAME_BINARY},
                    {{"SDL_VIDEODRIVER", "offscreen"},
                     {"ALSOFT_DRIVERS", "null"},
                     {"HOME", root.string()},
                     {"XDG_DATA_HOME", root.string()}},
                    error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::smatch m;
    bool running = false;
    while (!running) {
      std::optional<std::string> line = game.readLine(30000);
      if (!line) break;
      running = std::regex_search(*line, m, report);
    }
    double elapsed = secondsNow() - started;
    if (!running) {
      state.SkipWithError("the program did not reach its running frames");
      return;
    }
    splashSeconds = std::stod(m[2].str()) / 1000.0;
    withSplash = elapsed;
    residentMiB = static_cast<double>(game.residentKibibytes()) / 1024.0;
    state.SetIterationTime(elapsed - splashSeconds);
    double asked = secondsNow();
    game.terminate();
    if (!game.wait(30000)) {
      state.SkipWithError("the program did not end when asked to quit");
      return;
    }
    quitSeconds = std::max(quitSeconds, secondsNow() - asked);
  }
  std::filesystem::remove_all(root);
  state.counters["resident_MiB"] = residentMiB;
  state.counters["start_up_screen_s"] = splashSeconds;
  state.counters["with_start_up_screen_s"] = withSplash;
  state.counters["slowest_quit_ms"] = quitSeconds * 1000;
}

}  // namespace

BENCHMARK(BM_StartUpToFirstRunningFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
