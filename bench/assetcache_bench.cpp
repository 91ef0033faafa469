// The asset cache at start-up: every embedded picture requested through `AssetManager` until the
// counters meet (decoded on its workers, delivered on this thread), against decoding the same
// files one after the other on one thread.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/ImageData.hpp"

namespace {

// Picks the pictures by their last four characters: "a.png" has five, and substr(1) leaves ".png".
// The size check keeps the subtraction from wrapping on shorter paths.
std::vector<std::string> embeddedPictures() {
  std::vector<std::string> out;
  for (std::string_view p : platform::Assets::paths())
    if (p.size() > 4 && p.substr(p.size() - 4) == ".png") out.emplace_back(p);
  return out;
}

// Runs after the timed loop. The paths must come from the embedded table, since the result of find
// is dereferenced unchecked.
void count(benchmark::State& state, const std::vector<std::string>& paths) {
  size_t bytes = 0;
  for (const std::string& p : paths) bytes += platform::Assets::find(p)->size();
  state.counters["images"] = static_cast<double>(paths.size());
  state.counters["fileKiB"] = static_cast<double>(bytes) / 1024;
}

void BM_CacheLoadsEveryPicture(benchmark::State& state) {
  const std::vector<std::string> paths = embeddedPictures();
  for (auto _ : state) {
    // Both resets lie inside the timed loop, so their cost is part of the figure.
    quorant::AssetManager::reset();
    platform::MainThread::reset();
    for (const std::string& p : paths) quorant::AssetManager::loadImage(p);
    // The order matters: wait for the workers first, then run what they posted to this thread, and
    // only then compare the counters.
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    if (quorant::AssetManager::numImagesLoaded != quorant::AssetManager::numImages) state.SkipWithError("missing");
  }
  count(state, paths);
}
// Wall time, because the workers' decoding does not show in this thread's CPU time, which the
// library goes by otherwise.
BENCHMARK(BM_CacheLoadsEveryPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeEveryPictureOnOneThread(benchmark::State& state) {
  const std::vector<std::string> paths = embeddedPictures();
  for (auto _ : state) {
    for (const std::string& p : paths) {
      std::string error;
      // Straight to the decoder, past the cache and its workers, on the same list of files.
      auto pixels = quorant::ImageData::decodePng(*platform::Assets::find(p), error);
      benchmark::DoNotOptimize(pixels.get());
    }
  }
  count(state, paths);
}
// Wall time here too, so that the two figures can be compared.
BENCHMARK(BM_DecodeEveryPictureOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
