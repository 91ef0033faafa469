// Timing one body per iteration with its own clock, for budgets stated as a median and a 99th
// percentile of single operations.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace varnel_bench {

// The calling thread's CPU time in milliseconds: on a loaded machine, the work of a frame without
// the time other processes took the core away.
inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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

// Sorts the times of single operations and reports their median and 99th percentile in
// milliseconds and as shares of the 20 ms frame (median_ms, p99_ms, median_share_of_frame_%,
// p99_share_of_frame_%), and with a budget the median's share of it (median_share_of_budget_%).
inline void reportFrameShares(benchmark::State& state, std::vector<double>& ms, double budgetMs = 0) {
  constexpr double FRAME_MS = 20.0;
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
  state.counters["p99_share_of_frame_%"] = p99 / FRAME_MS * 100;
  if (budgetMs > 0) state.counters["median_share_of_budget_%"] = median / budgetMs * 100;
}

}  // namespace varnel_bench
