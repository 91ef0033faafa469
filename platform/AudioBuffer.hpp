// Decoded sound data on the audio device, shared by every source that plays it.
#pragma once

#include <cstdint>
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
  static std::shared_ptr<AudioBuffer> fromOgg(std::span<const uint8_t> bytes, std::string& error);
  // The embedded Ogg file at this asset path; null with the reason when it is missing or broken.
  static std::shared_ptr<AudioBuffer> fromAsset(std::string_view path, std::string& error);

  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;
  ~AudioBuffer();

  int channels() const { return channels_; }
  int sampleRate() const { return rate_; }
  int64_t frames() const { return frames_; }
  double seconds() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0; }
  // The device's name for the data, or 0 when the buffer is silent.
  uint32_t handle() const;

 private:
  AudioBuffer() = default;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
  uint32_t al_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace platform
