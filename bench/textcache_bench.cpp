// The text cache: a frame's worth of interface text asked for again unchanged (1,000 requests of
// mixed looks: left-aligned, scaled at a point, centred at a fractional scale), and one
// 10-character text that changes every frame (a counter at a point, centred, scaled).
//
// The GL functions do nothing: an unchanged request does no GL work, and a changed one only lays
// its quads out in memory. "frameShare" is the time of one round as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::Point;
using quorant::TextAlignment;
using varnel::TextCache;

constexpr double FRAME_SECONDS = 0.020;

// The stub GL for one benchmark, with empty caches before and after.
struct StubContext {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  StubContext() { quorant::shader::ShaderCaches::reset(); }
  ~StubContext() { quorant::shader::ShaderCaches::reset(); }
};

void reportFrameShare(benchmark::State& state, int64_t roundsPerItem = 1) {
  state.counters["frameShare"] =
      benchmark::Counter(static_cast<double>(state.iterations() * roundsPerItem) * FRAME_SECONDS,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Request {
  std::string id;
  std::string text;
  Point point;
  std::optional<double> scale;
  TextAlignment alignment;
};

void BM_UnchangedRequests1000(benchmark::State& state) {
  StubContext context;
  std::vector<Request> requests;
  for (int i = 0; i < 1000; ++i) {
    const std::optional<double> scale = i % 3 == 0 ? std::nullopt : std::optional<double>(i % 3 == 1 ? 2.0 : 2.5);
    const TextAlignment alignment = i % 3 == 2 ? TextAlignment::CENTER : TextAlignment::LEFT;
    requests.push_back({"label" + std::to_string(i), "Label number " + std::to_string(i),
                        Point(i % 50 * 10, i / 50 * 20), scale, alignment});
  }
  for (const Request& r : requests) TextCache::get(r.id, r.text, r.point, nullptr, std::nullopt, r.scale, r.alignment);
  for (auto _ : state) {
    for (const Request& r : requests)
      benchmark::DoNotOptimize(TextCache::get(r.id, r.text, r.point, nullptr, std::nullopt, r.scale, r.alignment));
  }
  reportFrameShare(state);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UnchangedRequests1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ChangingText10(benchmark::State& state) {
  StubContext context;
  int64_t n = 1000000000;
  for (auto _ : state) {
    // Ten digits, a different text every round.
    const std::string text = std::to_string(n++);
    benchmark::DoNotOptimize(
        TextCache::get("counter", text, Point(276, 100), nullptr, std::nullopt, 2.0, TextAlignment::CENTER));
  }
  reportFrameShare(state);
}
BENCHMARK(BM_ChangingText10)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
