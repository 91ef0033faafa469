// Decoded sound data on the audio device, shared by every source that plays it.
//
// A buffer made from an embedded file stays compressed (the file's bytes are part of the program)
// until something first asks for its data: its length, its format or its handle, which a source
// does when it is made on the first play. So start-up decodes nothing, and only the sounds that
// are played ever take memory on the device. A streamed buffer (music) is never decoded whole:
// each source that plays it decodes its own way through the file a fraction of a second ahead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/OggVorbis.hpp"

namespace platform {

class AudioBuffer {
 public:
  // Uploads PCM to the device. Without a device the buffer keeps its format and length only and
  // plays silently. Null (with the reason in `error`) for empty or unsupported data.
  static std::shared_ptr<AudioBuffer> fromPcm(const PcmData& pcm, std::string& error);
  // Decodes and uploads at once.
  static std::shared_ptr<AudioBuffer> fromOgg(std::span<const uint8_t> bytes, std::string& error);
  // The embedded Ogg file at this asset path, decoded on first use; null with the reason when it
  // is missing or is no Ogg Vorbis file of one or two channels. A file whose audio turns out to
  // be damaged when it is decoded becomes a silent buffer of no length, and `onDecodeFailure`
  // hears of it once.
  static std::shared_ptr<AudioBuffer> fromAsset(std::string_view path, std::string& error, bool streamed = false);
  // Told of a deferred decode that failed: the asset path and the reason.
  static void set_onDecodeFailure(std::function<void(const std::string& path, const std::string& error)> listener);

  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;
  ~AudioBuffer();

  int channels() const { return ensure().channels_; }
  int sampleRate() const { return ensure().rate_; }
  int64_t frames() const { return ensure().frames_; }
  double seconds() const {
    const int rate = sampleRate();
    return rate > 0 ? static_cast<double>(frames()) / rate : 0;
  }
  // The device's name for the data, or 0 when the buffer is silent.
  uint32_t handle() const;
  // Whether the data still waits in its compressed file.
  bool pending() const { return !compressed_.empty() && !streamed_; }
  // Whether sources decode the file as they play it (the buffer itself holds no samples).
  bool streamed() const { return streamed_; }
  // The compressed file of a streamed buffer.
  std::span<const uint8_t> file() const { return compressed_; }

 private:
  AudioBuffer() = default;
  // Decodes a pending file (once); the buffer itself.
  const AudioBuffer& ensure() const;
  void upload(const PcmData& pcm) const;

  // Filled by the first use of a deferred file, hence mutable.
  mutable int channels_ = 0;
  mutable int rate_ = 0;
  mutable int64_t frames_ = 0;
  mutable uint32_t al_ = 0;
  mutable uint64_t generation_ = 0;
  // A deferred file: its bytes (emptied once decoded, kept when streamed) and its path, for the
  // failure report.
  mutable std::span<const uint8_t> compressed_;
  std::string path_;
  bool streamed_ = false;
  mutable bool measured_ = false;  // a streamed file's length is read
};

}  // namespace platform
