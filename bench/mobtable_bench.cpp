// The mob table as the mob routines read it: a kind key (a mob record's type) to its definition,
// then three of its fields. Budget: under 20 ns per lookup and reads, with no allocation.
// Counters: ns_per_read (time per lookup and its three reads) and allocs_per_op.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountingAllocator.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"


namespace {

void BM_MobKindToDefinitionAndThreeReads(benchmark::State& state) {
  auto world = std::make_shared<varnel::World>();
  // The types of a crowd of mobs, in a fixed shuffled order, with a few that name no kind.
  std::vector<std::string> types;
  uint32_t seed = 777;
  for (int i = 0; i < 1024; ++i) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t r = seed >> 8;
    types.emplace_back(r % 32 == 0 ? "gryphon" : std::string(varnel::MOB_KIND_KEYS[r % varnel::MOB_KIND_COUNT]));
  }
  size_t allocs = 0;
  int64_t reads = 0;
  for (auto _ : state) {
    const size_t before = bench_alloc::count.load();
    double sum = 0;
    for (const std::string& type : types) {
      const varnel::MobDefinition* def = world->mobData.find(type);
      if (!def) continue;
      sum += def->get_health() + def->get_walkSpeed() + def->collisionBounds.x;
    }
    benchmark::DoNotOptimize(sum);
    allocs += bench_alloc::count.load() - before;
    reads += static_cast<int64_t>(types.size());
  }
  state.counters["ns_per_read"] =
      benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_op"] = static_cast<double>(allocs) / static_cast<double>(reads);
}
BENCHMARK(BM_MobKindToDefinitionAndThreeReads);

}  // namespace

BENCHMARK_MAIN();
