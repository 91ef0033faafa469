// Decoding of Ogg Vorbis files into 16-bit PCM.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PcmData {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

class OggVorbis {
 public:
  // Longest sound accepted: a malformed or hostile file cannot make the decoder eat the memory.
  static constexpr int64_t MAX_FRAMES = 48000LL * 60 * 30;

  // Decodes the whole file. On failure returns false with the reason in `error` and leaves `out`
  // empty. Mono and stereo only; a chained file must keep one format throughout.
  static bool decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error);
};

}  // namespace platform
