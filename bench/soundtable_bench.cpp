// Start-up cost of the game's own sounds: every file of the sound table decoded and handed to the
// audio device once (one buffer per file, shared by its five copies), with the bytes they take
// in the executable and in memory. Run with ALSOFT_DRIVERS=null for the upload to count.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/SoundTable.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioBuffer.hpp"
#include "platform/AudioDevice.hpp"
#include "quorant/AudioTag.hpp"

namespace {

using varnel::SoundTable;

void BM_LoadSoundTable(benchmark::State& state) {
  platform::AudioDevice::open();
  double decoded = 0, music = 0, effects = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<platform::AudioBuffer>> buffers;
    decoded = 0;
    for (const auto& row : SoundTable::rows()) {
      std::string error;
      buffers.push_back(platform::AudioBuffer::fromAsset(SoundTable::assetPath(row), error));
      if (!buffers.back()) {
        state.SkipWithError(error.c_str());
        return;
      }
      decoded += static_cast<double>(buffers.back()->frames()) * 2;
    }
    benchmark::DoNotOptimize(buffers.data());
  }
  for (const auto& row : SoundTable::rows()) {
    double bytes = static_cast<double>(platform::Assets::find(SoundTable::assetPath(row))->size());
    (SoundTable::tagOf(row.table) == quorant::AudioTag::MUSIC ? music : effects) += bytes;
  }
  state.counters["files"] = static_cast<double>(SoundTable::rows().size());
  state.counters["decoded_bytes"] = decoded;
  state.counters["effect_file_bytes"] = effects;
  state.counters["music_file_bytes"] = music;
  state.counters["embedded_bytes"] = static_cast<double>(platform::Assets::totalBytes());
  state.counters["on_device"] = platform::AudioDevice::isOpen() ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_LoadSoundTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
