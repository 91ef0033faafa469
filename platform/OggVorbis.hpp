// Decoding of Ogg Vorbis files into 16-bit PCM.
#pragma once

#include <cstdint>
#include <memory>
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

  // A file decoded a piece at a time, for sounds too long to hold decoded (music). The bytes
  // must outlive the stream.
  class Stream {
   public:
    // Null with the reason when the file cannot be opened, or is not mono or stereo.
    static std::unique_ptr<Stream> open(std::span<const uint8_t> bytes, std::string& error);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    int64_t frames() const { return frames_; }
    // Moves to a frame from the start (held to the file). False when the file cannot seek there.
    bool seek(int64_t frame);
    // Decodes up to `frames` frames into `out` (interleaved); the frames written, 0 at the end of
    // the file or on damaged data.
    int64_t read(int16_t* out, int64_t frames);

   private:
    struct File;
    Stream() = default;
    std::unique_ptr<File> file_;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = 0;
  };
};

}  // namespace platform
