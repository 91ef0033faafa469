// The console's reading of typed text and its overlay.
//
// - The data tags of a 1,024-character chat line at its worst for the reader: all escapes, all
//   nesting (up to the limit), all spaces, all digits; each parsed and, when it is a record,
//   converted into a chest's state (the conversions walk every member).
// - The same shapes at 16 KB to 1 MB, for the growth of the time with the length (linear: "BigO"
//   and "RMS" from Google Benchmark's complexity fit).
// - The say command's escapes over 1 MB.
// - One frame of the overlay over a full history of 100 messages (a dozen long ones wrapped), the
//   layouts made once before timing; the GL does nothing.
//
// "frameShare" is the time of one round as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "console/CommandWords.hpp"
#include "console/DataTagConverter.hpp"
#include "console/DataTagParser.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "ui/Console.hpp"
#include "ui/TextCache.hpp"

namespace {

using varnel::DataTagParser;

constexpr double FRAME_SECONDS = 0.020;

void reportFrameShare(benchmark::State& state) {
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_SECONDS,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The worst texts of a length for each part of the reader.
std::string shaped(int64_t shape, size_t length) {
  const size_t inner = length > 6 ? length - 6 : 0;
  switch (shape) {
    case 0:  // a string of escaped backslashes
      return "{a:'" + std::string(inner & ~size_t{1}, '\\') + "'}";
    case 1: {  // arrays nested as deep as allowed, then side by side
      std::string out = "{a:[";
      size_t depth = 1;
      while (out.size() + 2 * depth + 4 < length) {
        if (depth + 1 < DataTagParser::MAX_DEPTH) {
          out += "[";
          ++depth;
        } else {
          out += "1,";
        }
      }
      out += "1";
      out += std::string(depth, ']');
      return out + "}";
    }
    case 2:  // spaces between the members
      return "{" + std::string(inner, ' ') + "a:1}";
    default:  // one long number
      return "{a:" + std::string(inner, '7') + "}";
  }
}

const char* shapeName(int64_t shape) {
  static const char* const names[] = {"escapes", "nesting", "spaces", "digits"};
  return names[shape];
}

const varnel::DataTagConverter& converter() {
  static const varnel::DataTagConverter c = [] {
    varnel::BlockData::generateBlockData();
    return varnel::DataTagConverter(varnel::DataTagTables{varnel::Game::enchantmentNames, quorant::Dyn::map(),
                                                          nullptr, nullptr});
  }();
  return c;
}

void BM_ChatLineWorstCase(benchmark::State& state) {
  const std::string text = shaped(state.range(0), 1024);
  state.SetLabel(shapeName(state.range(0)));
  const varnel::DataTagConverter& c = converter();
  for (auto _ : state) {
    quorant::Dyn r = DataTagParser::parse(text);
    if (r.get(0).asInt() != -1) benchmark::DoNotOptimize(c.toBlockState("chest", r.get(1)));
    benchmark::DoNotOptimize(r);
  }
  reportFrameShare(state);
}
BENCHMARK(BM_ChatLineWorstCase)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_LongTexts(benchmark::State& state) {
  const std::string text = shaped(state.range(0), static_cast<size_t>(state.range(1)));
  state.SetLabel(shapeName(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DataTagParser::parse(text));
  state.SetComplexityN(state.range(1));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(1));
}
BENCHMARK(BM_LongTexts)
    ->ArgsProduct({{0, 1, 2, 3}, {1 << 14, 1 << 16, 1 << 18, 1 << 20}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_SayEscapes1MB(benchmark::State& state) {
  const std::string text = "x" + std::string(1 << 20, '\\');
  for (auto _ : state) benchmark::DoNotOptimize(varnel::CommandWords::parseSlashes(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_SayEscapes1MB)->Unit(benchmark::kMillisecond);

void BM_OverlayFullHistory(benchmark::State& state) {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  quorant::shader::ShaderCaches::reset();
  varnel::Console::clearAll();
  for (int i = 0; i < 100; ++i)
    varnel::Console::newLine(i % 8 == 0 ? "Speaker: " + std::string(300, 'w') + " and some more words to wrap"
                                        : "[INFO] Message number " + std::to_string(i),
                             i % 8 == 0 ? 9 : 0);
  auto scene = quorant::makeRef<quorant::Scene>(552, 414);
  auto console = quorant::makeRef<varnel::Console>(scene, true, 7);
  console->update(true, true);  // the layouts, made once
  for (auto _ : state) {
    scene->clear();
    console->update(true, true);  // held: the lines stay up for every round
  }
  reportFrameShare(state);
  console = nullptr;
  varnel::Console::clearAll();
  varnel::TextCache::resetStatics();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_OverlayFullHistory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
