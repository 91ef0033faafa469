// Building, cloning and writing a record of 100,000 mixed fields.
#include <benchmark/benchmark.h>

#include "quorant/Dyn.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"

using quorant::Dyn;

namespace {

// The keys f0, f1 and so on never repeat, so the record ends with exactly n fields, a fifth of
// each kind when n is a multiple of 5.
Dyn buildRecord(int n) {
  Dyn r = Dyn::record();
  for (int i = 0; i < n; ++i) {
    std::string key = "f" + std::to_string(i);
    switch (i % 5) {
      case 0:
        r.set(key, i);
        break;
      case 1:
        r.set(key, i * 0.25);
        break;
      case 2:
        r.set(key, std::string("text").append(std::to_string(i % 97)));
        break;
      case 3:
        // Nested containers, made anew for each such field: i = 3 gives "st", 3, 0 and an empty
        // map.
        r.set(key, Dyn::array({"st", i % 64, 0, Dyn::map()}));
        break;
      default:
        // i is 4, 9, 14 and so on here, so its parity alternates: false, true, false.
        r.set(key, (i & 1) != 0);
        break;
    }
  }
  return r;
}

void BM_BuildRecord(benchmark::State& state) {
  // The temporary record dies within the pass, so its destruction is timed along with the key
  // strings and the building.
  for (auto _ : state) benchmark::DoNotOptimize(buildRecord(100000));
}
BENCHMARK(BM_BuildRecord)->Unit(benchmark::kMillisecond);

void BM_CloneRecord(benchmark::State& state) {
  // Built before the loop, so that only the cloning and the discarding of each copy are timed.
  Dyn r = buildRecord(100000);
  for (auto _ : state) benchmark::DoNotOptimize(quorant::Helpers::clone(r));
}
BENCHMARK(BM_CloneRecord)->Unit(benchmark::kMillisecond);

void BM_WriteJson(benchmark::State& state) {
  Dyn r = buildRecord(100000);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = quorant::Json::stringify(r);
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  // Every pass writes the same record, so the last size times the passes gives the total.
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond);

void BM_ParseJson(benchmark::State& state) {
  std::string text = quorant::Json::stringify(buildRecord(100000));
  for (auto _ : state) benchmark::DoNotOptimize(quorant::Json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
