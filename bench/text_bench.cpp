// Text layout: laying out and building the quads of 10,000 characters of wrapped text in the
// game's proportional font, and typing one character at the end of a 1,000-character line (the
// partial rebuild), against a full rebuild of the same line.
#include <benchmark/benchmark.h>

#include <string>

#include "quorant/BitmapFontEntity.hpp"
#include "ui/Fonts.hpp"

namespace {

std::string prose(size_t length) {
  static const std::string words =
      "the quick brown fox jumps over the lazy dog while Ä few blocks of stone fall into the river ";
  std::string out;
  while (out.size() < length) out += words;
  out.resize(length);
  return out;
}

void BM_WrappedLayout10000(benchmark::State& state) {
  auto font = varnel::Fonts::get_volter();
  const std::string text = prose(10000);
  quorant::BitmapFontEntity e(font, "");
  e.maxLineWidth = 300;
  bool flip = false;
  for (auto _ : state) {
    // Alternate between two texts so that every round really rebuilds.
    e.setText(flip ? text : text + ".");
    flip = !flip;
    benchmark::DoNotOptimize(e.numQuads);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WrappedLayout10000)->Unit(benchmark::kMicrosecond);

void BM_TypeAtEndOf1000(benchmark::State& state) {
  auto font = varnel::Fonts::get_volter();
  quorant::BitmapFontEntity e(font, prose(1000));
  for (auto _ : state) {
    e.insertText("x");
    e.insertText("", e.length() - 1, 1);
    benchmark::DoNotOptimize(e.numQuads);
  }
  // Two edits per round: one typed character and its deletion.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeAtEndOf1000)->Unit(benchmark::kMicrosecond);

void BM_FullRebuildOf1000(benchmark::State& state) {
  auto font = varnel::Fonts::get_volter();
  quorant::BitmapFontEntity e(font, prose(1000));
  for (auto _ : state) {
    e.create();
    benchmark::DoNotOptimize(e.numQuads);
  }
}
BENCHMARK(BM_FullRebuildOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
