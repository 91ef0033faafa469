// Timing one body per iteration with its own clock, for budgets stated as a median and a 99th
// percentile of single operations.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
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

// The calling thread's context switches so far: involuntary ones (the scheduler gave its core to
// another thread) and voluntary ones (the thread went to sleep: a lock, a condition variable, a
// page fault waiting on the address space's lock, a file operation).
struct ThreadSwitches {
  long preemptions = 0;
  long waits = 0;
};
inline ThreadSwitches threadSwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_nivcsw, usage.ru_nvcsw};
}

// Runs `body` once per iteration, `prepare` before it untimed, and reports the median and the
// 99th percentile of the body's own time (counters median_ms, p99_ms) and of the calling thread's
// CPU time in it (cpu_median_ms, cpu_p99_ms: a slow wall time with a short CPU time is the machine's
// load, not the body). preempted counts the iterations in which the scheduler took the core away,
// and unpreempted_median_ms, unpreempted_p99_ms the wall times over the others. waited counts the
// iterations in which the body went to sleep on its own (a voluntary switch: it waited for
// something), waits_per_iteration the voluntary switches per iteration, and unwaited_p99_ms the
// wall time over the iterations with neither kind of switch. Gives the sorted wall times.
template <class Prepare, class Body>
std::vector<double> timeEach(benchmark::State& state, Prepare&& prepare, Body&& body) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> millis;
  std::vector<double> cpu;
  std::vector<double> unpreempted;
  std::vector<double> unwaited;
  long waited = 0;
  long waits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const ThreadSwitches before = threadSwitches();
    const double cpuStart = threadCpuMs();
    auto start = Clock::now();
    body();
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    cpu.push_back(threadCpuMs() - cpuStart);
    const ThreadSwitches after = threadSwitches();
    const bool preempted = after.preemptions != before.preemptions;
    if (!preempted) unpreempted.push_back(millis.back());
    waits += after.waits - before.waits;
    if (after.waits != before.waits) ++waited;
    if (!preempted && after.waits == before.waits) unwaited.push_back(millis.back());
  }
  state.counters["preempted"] = static_cast<double>(millis.size() - unpreempted.size());
  state.counters["waited"] = static_cast<double>(waited);
  if (!millis.empty()) state.counters["waits_per_iteration"] = static_cast<double>(waits) / millis.size();
  auto percentiles = [&state](std::vector<double>& ms, const char* median, const char* p99) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters[median] = ms[ms.size() / 2];
    state.counters[p99] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  };
  percentiles(millis, "median_ms", "p99_ms");
  percentiles(cpu, "cpu_median_ms", "cpu_p99_ms");
  percentiles(unpreempted, "unpreempted_median_ms", "unpreempted_p99_ms");
  percentiles(unwaited, "unwaited_median_ms", "unwaited_p99_ms");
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
