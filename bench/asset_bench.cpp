// Start-up cost of sound: decoding 250 short effects and six minutes of music (the benchmark-only
// files the asset generator writes), alone and with the upload to the audio device; and the size
// the embedded assets add to the executable. Run with ALSOFT_DRIVERS=null for the upload figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/AudioBuffer.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/OggVorbis.hpp"

namespace fs = std::filesystem;

namespace {

using File = std::vector<uint8_t>;

// Reads the .ogg files directly inside `dir` whole into memory, still encoded, so the timed loops
// touch no disk. Subfolders are not entered. A folder without such files gives an empty list,
// which decodeAll turns into a skipped benchmark.
std::vector<File> readAll(const fs::path& dir) {
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".ogg") paths.push_back(e.path());
  // directory_iterator promises no order; sorting gives the files the same order on every run.
  std::sort(paths.begin(), paths.end());
  std::vector<File> files;
  for (const auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    // istreambuf_iterator takes the raw bytes; istream_iterator would skip whitespace and damage
    // the binary data.
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The function-local static reads the folder on the first call and keeps the bytes until the
// program ends. Callers pass the reference as an argument, so that reading is over before their
// timed loop starts.
const std::vector<File>& effects() {
  static auto f = readAll(fs::path(VARNEL_BENCH_ASSET_DIR) / "assets/bench/sfx");
  return f;
}
const std::vector<File>& music() {
  static auto f = readAll(fs::path(VARNEL_BENCH_ASSET_DIR) / "assets/bench/music");
  return f;
}

size_t bytesOf(const std::vector<File>& files) {
  size_t n = 0;
  for (const auto& f : files) n += f.size();
  return n;
}

// Decodes each file once per iteration into a PcmData of its own, so the time includes making and
// releasing the sample storage.
void decodeAll(benchmark::State& state, const std::vector<File>& files) {
  // Skipping before the loop makes the range-for run no iterations, so an empty list leaves the
  // counters at 0.
  if (files.empty()) state.SkipWithError("no benchmark files: build the varnel_bench_assets target");
  int64_t frames = 0;
  for (auto _ : state) {
    // Starting over each iteration makes the count that of one pass over the files, however many
    // iterations the library picks.
    frames = 0;
    for (const auto& f : files) {
      platform::PcmData pcm;
      std::string error;
      if (!platform::OggVorbis::decode(f, pcm, error)) state.SkipWithError(error.c_str());
      frames += pcm.frames();
      // Marks the samples as used, so the compiler cannot drop the decoding as having no effect.
      benchmark::DoNotOptimize(pcm.samples.data());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  // Taken at 22050 frames per second: 441000 frames count as 20 seconds. A file with another rate
  // would make this figure wrong, though not the timing.
  state.counters["seconds_of_audio"] = static_cast<double>(frames) / 22050.0;
  state.counters["file_bytes"] = static_cast<double>(bytesOf(files));
}

void loadAll(benchmark::State& state, const std::vector<File>& files) {
  // Opened ahead of the loop, so opening the device is not part of the time.
  platform::AudioDevice::open();
  for (auto _ : state) {
    // Declared inside the loop: the buffers of all files are held together until the iteration
    // ends, and letting them go is timed too.
    std::vector<std::shared_ptr<platform::AudioBuffer>> buffers;
    for (const auto& f : files) {
      std::string error;
      buffers.push_back(platform::AudioBuffer::fromOgg(f, error));
      if (!buffers.back()) state.SkipWithError(error.c_str());
    }
    benchmark::DoNotOptimize(buffers.data());
  }
  // Tells apart figures taken with an open device (1) from those taken without one (0).
  state.counters["on_device"] = platform::AudioDevice::isOpen() ? 1 : 0;
}

void BM_Decode250Effects(benchmark::State& state) { decodeAll(state, effects()); }
void BM_DecodeSixMinutesOfMusic(benchmark::State& state) { decodeAll(state, music()); }
void BM_Load250EffectsToDevice(benchmark::State& state) { loadAll(state, effects()); }
void BM_LoadSixMinutesOfMusicToDevice(benchmark::State& state) { loadAll(state, music()); }

// Not a timing: the bytes the embedded table adds to every program that serves assets.
void BM_EmbeddedAssetBytes(benchmark::State& state) {
  // The library needs a loop to run; its time is that of one lookup by path, and the result lies
  // in the counters below.
  for (auto _ : state) benchmark::DoNotOptimize(platform::Assets::find("assets/test/tone.ogg"));
  state.counters["embedded_files"] = static_cast<double>(platform::Assets::paths().size());
  state.counters["embedded_bytes"] = static_cast<double>(platform::Assets::totalBytes());
  // Size of the encoded files on disk, which effects() and music() read here if no earlier
  // benchmark has.
  state.counters["bench_sound_bytes"] = static_cast<double>(bytesOf(effects()) + bytesOf(music()));
}

}  // namespace

BENCHMARK(BM_Decode250Effects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSixMinutesOfMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load250EffectsToDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSixMinutesOfMusicToDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmbeddedAssetBytes);
BENCHMARK_MAIN();
