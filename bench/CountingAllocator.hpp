// Counts every heap allocation of the benchmark program, so a benchmark can say how many one
// operation made. Include it in exactly one file of a benchmark program (each is one file): it
// replaces the global operator new and delete.
//
// The operators stay out of line: inlined into one another, g++ takes the malloc and free inside
// for a mismatched pair and warns (an error in the gate's optimised build).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_alloc {
inline std::atomic<size_t> count{0};
inline std::atomic<size_t> bytes{0};
}  // namespace bench_alloc

[[gnu::noinline]] void* operator new(size_t size) {
  bench_alloc::count.fetch_add(1, std::memory_order_relaxed);
  bench_alloc::bytes.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }
