// The frame loop on the real window (offscreen driver): the cost of a bare frame with pacing
// off, and the processor time the loop takes when it keeps 50 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/Main.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/Quorant.hpp"

namespace {

void useOffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// The engine's frame state machine with nothing to draw.
class BareApp : public quorant::Quorant {};

template <class App>
void frames(benchmark::State& state) {
  useOffscreenDriver();
  App app;
  platform::WindowAttributes a = varnel::Main::windowAttributes();
  a.pace = false;
  platform::SdlKit kit;
  kit.open(app, a);
  for (int i = 0; i < 5; ++i) kit.pump();  // through the start-up states
  for (auto _ : state) {
    if (!kit.pump()) state.SkipWithError("the loop quit");
  }
  state.SetItemsProcessed(state.iterations());
  kit.shutdown();
}

// One pass of the loop: events, timers, the state machine's "run" frame, buffer swap.
void BM_BareFrame(benchmark::State& state) { frames<BareApp>(state); }
BENCHMARK(BM_BareFrame);

// The same with the game's white clear.
void BM_WhiteFrame(benchmark::State& state) { frames<varnel::Main>(state); }
BENCHMARK(BM_WhiteFrame);

// Two seconds of paced frames at 50 per second: the rate held and the share of one core used.
void BM_PacedAt50(benchmark::State& state) {
  useOffscreenDriver();
  for (auto _ : state) {
    varnel::Main app;
    platform::SdlKit kit;
    kit.open(app, varnel::Main::windowAttributes());
    for (int i = 0; i < 10; ++i) kit.pump();  // past the first frames at 60
    int64_t before = kit.framesRendered();
    auto wallStart = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    while (kit.framesRendered() - before < 100) kit.pump();
    double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["fps"] = 100 / wall;
    state.counters["cpu_percent"] = 100 * cpu / wall;
    kit.shutdown();
  }
}
BENCHMARK(BM_PacedAt50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
