// Writing and reading back a string-keyed map shaped like a saved world (a few hundred thousand
// short arrays of ints and strings, about 10 MB of type-tagged text), and for comparison the
// JSON reader parsing the same data.
#include <benchmark/benchmark.h>

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/Json.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"

using quorant::Dyn;

namespace {

const Dyn& world() {
  static const Dyn w = [] {
    static const char* ids[] = {"dt", "gr", "st", "br", "wp", "lg", "lv", "sa", "TNT", "air", "cobble", "ironOre"};
    Dyn m = Dyn::map();
    for (int i = 0; i < 360000; ++i) {
      int x = i % 1000, y = i / 1000 - 120;
      Dyn cell =
          Dyn::array({ids[i % 12], i % 64, (i * 7) % 16, i % 5 == 0 ? Dyn("sign text " + std::to_string(i)) : Dyn()});
      m.set("blockX" + std::to_string(x) + "Y" + std::to_string(y), cell);
    }
    return m;
  }();
  return w;
}

void BM_WriteStorageText(benchmark::State& state) {
  world();  // built outside the timed loop
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = quorant::Serializer::run(world());
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteStorageText)->Unit(benchmark::kMillisecond);

void BM_ReadStorageText(benchmark::State& state) {
  std::string text = quorant::Serializer::run(world());
  for (auto _ : state) benchmark::DoNotOptimize(quorant::Unserializer::run(text));
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadStorageText)->Unit(benchmark::kMillisecond);

// The same data as JSON, read by rapidjson into values: the yardstick for reading.
void BM_ReadSameDataAsJson(benchmark::State& state) {
  std::string json = quorant::Json::stringify(world());
  for (auto _ : state) benchmark::DoNotOptimize(quorant::Json::parse(json));
  state.SetBytesProcessed(static_cast<int64_t>(json.size()) * state.iterations());
  state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(BM_ReadSameDataAsJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
