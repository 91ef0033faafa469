#include "platform/AudioBuffer.hpp"

#include <AL/al.h>

#include <limits>

#include "platform/Assets.hpp"
#include "platform/AudioDevice.hpp"

namespace platform {

std::shared_ptr<AudioBuffer> AudioBuffer::fromPcm(const PcmData& pcm, std::string& error) {
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate < 1) {
    error = "unsupported sound format";
    return nullptr;
  }
  if (pcm.frames() < 1) {
    error = "no audio in the sound";
    return nullptr;
  }
  size_t bytes = pcm.samples.size() * sizeof(int16_t);
  if (bytes > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
    error = "the sound is too long";
    return nullptr;
  }
  std::shared_ptr<AudioBuffer> b(new AudioBuffer());
  b->channels_ = pcm.channels;
  b->rate_ = pcm.sampleRate;
  b->frames_ = pcm.frames();
  if (AudioDevice::open()) {
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(name, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                   static_cast<ALsizei>(bytes), pcm.sampleRate);
      if (alGetError() == AL_NO_ERROR) {
        b->al_ = name;
        b->generation_ = AudioDevice::generation();
      } else {
        alDeleteBuffers(1, &name);
      }
    }
  }
  return b;
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromOgg(std::span<const uint8_t> bytes, std::string& error) {
  PcmData pcm;
  if (!OggVorbis::decode(bytes, pcm, error)) return nullptr;
  return fromPcm(pcm, error);
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromAsset(std::string_view path, std::string& error) {
  auto bytes = Assets::find(path);
  if (!bytes) {
    error = "no such asset";
    return nullptr;
  }
  return fromOgg(*bytes, error);
}

uint32_t AudioBuffer::handle() const {
  return al_ != 0 && AudioDevice::isOpen() && generation_ == AudioDevice::generation() ? al_ : 0;
}

AudioBuffer::~AudioBuffer() {
  if (ALuint name = handle()) alDeleteBuffers(1, &name);
}

}  // namespace platform
