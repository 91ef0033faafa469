// The block table: building it at start-up, and the property reads of the world's inner loops.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"

namespace {

using varnel::BlockData;
using varnel::BlockProp;

// Times emptying and rebuilding together, since each iteration resets the table first.
// ClobberMemory makes the compiler treat the table's writes as seen, so it cannot leave them out.
void BM_GenerateBlockData(benchmark::State& state) {
  for (auto _ : state) {
    BlockData::reset();
    BlockData::generateBlockData();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GenerateBlockData)->Unit(benchmark::kMicrosecond);

constexpr size_t LOOKUPS = 1'000'000;

// A fixed mix of the ids and properties that the world asks about: mostly real rows, some
// unknown ids and properties that no row sets.
struct Query {
  std::string id;
  BlockProp prop;
};
// Builds the table, then draws 4096 queries from a generator with a fixed seed, so both lookup
// benchmarks ask the same questions in the same order on every run.
std::vector<Query> makeQueries() {
  static constexpr std::array<BlockProp, 10> PROPS{BlockProp::WALK_THROUGH_BLOCK,
                                                   BlockProp::WALK_THROUGH_BLOCK_HIT,
                                                   BlockProp::CONSTRUCTOR,
                                                   BlockProp::RENDERER,
                                                   BlockProp::FLAM_RATE,
                                                   BlockProp::LIQUID,
                                                   BlockProp::MINING,
                                                   BlockProp::NAME,
                                                   BlockProp::PLACEABLE,
                                                   BlockProp::REPLACEABLE};
  static constexpr std::array<std::string_view, 4> STRAYS{"undefined", "na", "nosuchblock", "Stone"};
  BlockData::reset();
  BlockData::generateBlockData();
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The multiplication wraps modulo 2^32, as unsigned arithmetic does. The low eight bits are
    // dropped because they repeat with short periods in such a generator. From 12345 the first
    // step gives 87628868, returned as 342300.
    return seed >> 8;
  };
  std::vector<Query> out(4096);
  for (Query& q : out) {
    uint32_t r = next();
    // About one query in sixteen gets a stray id, chosen by the bits above those tested: 32 passes
    // the test, and 32 / 16 % 4 = 2 picks "nosuchblock". The first draw, 342300, leaves 12 and so
    // takes a real row.
    q.id =
        r % 16 == 0 ? std::string(STRAYS[r / 16 % STRAYS.size()]) : std::string(BlockData::idAt(r % BlockData::size()));
    q.prop = PROPS[next() % PROPS.size()];
  }
  return out;
}

void BM_GetByName(benchmark::State& state) {
  std::vector<Query> queries = makeQueries();
  // The names are looked up ahead of the loop, so only the read by name is timed. names[k] belongs
  // to queries[k].
  std::vector<std::string_view> names;
  for (const Query& q : queries) names.push_back(varnel::blockPropName(q.prop));
  for (auto _ : state) {
    for (size_t i = 0; i < LOOKUPS; ++i) {
      // The mask stands in for a modulo and works only while the number of queries is a power of
      // two: with 4096, i = 4097 gives 1. The million lookups go round the list about 244 times.
      size_t k = i & (queries.size() - 1);
      benchmark::DoNotOptimize(BlockData::get(queries[k].id, names[k]));
    }
  }
  // The rate flag multiplies by the iterations and divides by the time; the inversion turns that
  // into seconds per lookup. An iteration of 20 ms gives 20 / 1,000,000 ms, or 20 ns.
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(LOOKUPS), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetByName)->Unit(benchmark::kMillisecond);

// The same queries as BM_GetByName with the property passed as its enum value, so the difference
// between the two is the cost of going by name.
void BM_GetByProp(benchmark::State& state) {
  std::vector<Query> queries = makeQueries();
  for (auto _ : state) {
    for (size_t i = 0; i < LOOKUPS; ++i) {
      const Query& q = queries[i & (queries.size() - 1)];
      benchmark::DoNotOptimize(BlockData::get(q.id, q.prop));
    }
  }
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(LOOKUPS), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetByProp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
