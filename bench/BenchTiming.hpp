// Timing one body per iteration with its own clock, for budgets stated as a median and a 99th
// percentile of single operations.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace varnel_bench {

// Runs `body` once per iteration, `prepare` before it untimed, and reports the median and the
// 99th percentile of the body's own time (counters median_ms, p99_ms); gives the sorted times.
template <class Prepare, class Body>
std::vector<double> timeEach(benchmark::State& state, Prepare&& prepare, Body&& body) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> millis;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    auto start = Clock::now();
    body();
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) {
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
  }
  return millis;
}

}  // namespace varnel_bench
