/*
 * Turns PCM samples or Ogg Vorbis bytes into OpenAL buffers. Sounds from PCM or a given Ogg stream
 * are decoded and uploaded at creation, while embedded assets have just their header checked and
 * leave the decoding to the first `ensure`, which `handle` calls. That late work happens in const
 * methods, so the state it fills is mutable. A buffer name counts only while the device generation
 * it was made in is still current.
 */
#include "platform/AudioBuffer.hpp"

#include <AL/al.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Assets.hpp"
#include "platform/AudioDevice.hpp"

namespace platform {

namespace {

std::function<void(const std::string&, const std::string&)>& decodeFailureListener() {
  static std::function<void(const std::string&, const std::string&)> listener;
  return listener;
}

// Built byte by byte, so neither alignment nor the machine's byte order matters: 44 AC 00 00 (hex)
// gives 44100.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Reads the channel count and rate from the identification header in the first Ogg page, without
// the decoder: what `fromAsset` can refuse at once, as a full open would. False with the reason.
bool readIdentification(std::span<const uint8_t> bytes, int& channels, int& rate, std::string& error) {
  // Set first, so that the plain `return false` exits below already carry a reason.
  error = "not an Ogg Vorbis file";
  constexpr size_t PAGE_HEADER = 27;
  if (bytes.size() < PAGE_HEADER || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
    return false;
  // Byte 26 counts the segment table's entries, one byte each, and the packet follows the table.
  // With one segment it starts at 28, so 44 bytes are needed to read up to the end of the rate.
  const size_t segments = bytes[26];
  const size_t packet = PAGE_HEADER + segments;
  // The identification packet: type 1, "vorbis", version, channels, rate (30 bytes in all).
  if (segments == 0 || bytes.size() < packet + 16) return false;
  const uint8_t* p = bytes.data() + packet;
  static constexpr uint8_t MAGIC[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  for (size_t i = 0; i < sizeof MAGIC; ++i)
    if (p[i] != MAGIC[i]) return false;
  channels = p[11];
  // Clamped because a rate above the int range would turn negative in the cast.
  rate = static_cast<int>(std::min<uint32_t>(le32(p + 12), std::numeric_limits<int>::max()));
  if (channels < 1 || channels > 2) {
    error = "unsupported channel count " + std::to_string(channels);
    return false;
  }
  if (rate < 1) {
    error = "no stream information";
    return false;
  }
  error.clear();
  return true;
}

}  // namespace

void AudioBuffer::set_onDecodeFailure(std::function<void(const std::string&, const std::string&)> listener) {
  decodeFailureListener() = std::move(listener);
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromPcm(const PcmData& pcm, std::string& error) {
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate < 1) {
    error = "unsupported sound format";
    return nullptr;
  }
  if (pcm.frames() < 1) {
    error = "no audio in the sound";
    return nullptr;
  }
  // `upload` passes the byte count as an ALsizei, so a larger size must be refused before that
  // cast.
  if (pcm.samples.size() * sizeof(int16_t) > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
    error = "the sound is too long";
    return nullptr;
  }
  std::shared_ptr<AudioBuffer> b(new AudioBuffer());
  b->upload(pcm);
  return b;
}

// The format and length are recorded before the device is tried, so they are known even when no AL
// buffer can be made; `al_` is set only after the data was accepted.
void AudioBuffer::upload(const PcmData& pcm) const {
  channels_ = pcm.channels;
  rate_ = pcm.sampleRate;
  frames_ = pcm.frames();
  if (!AudioDevice::open()) return;
  // Clears an error left by an earlier call, which the check below would otherwise take for its
  // own.
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  if (alGetError() != AL_NO_ERROR) return;
  alBufferData(name, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
  if (alGetError() == AL_NO_ERROR) {
    al_ = name;
    generation_ = AudioDevice::generation();
  } else {
    alDeleteBuffers(1, &name);
  }
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromOgg(std::span<const uint8_t> bytes, std::string& error) {
  PcmData pcm;
  if (!OggVorbis::decode(bytes, pcm, error)) return nullptr;
  return fromPcm(pcm, error);
}

// Damage beyond the header doesn't show here: it surfaces in `ensure` and goes to the failure
// listener instead of `error`.
std::shared_ptr<AudioBuffer> AudioBuffer::fromAsset(std::string_view path, std::string& error, bool streamed) {
  auto bytes = Assets::find(path);
  if (!bytes) {
    error = "no such asset";
    return nullptr;
  }
  int channels = 0, rate = 0;
  if (!readIdentification(*bytes, channels, rate, error)) return nullptr;
  std::shared_ptr<AudioBuffer> b(new AudioBuffer());
  b->channels_ = channels;
  b->rate_ = rate;
  // A view of the embedded bytes, not a copy; they stay valid for the whole run.
  b->compressed_ = *bytes;
  b->path_ = std::string(path);
  b->streamed_ = streamed;
  return b;
}

const AudioBuffer& AudioBuffer::ensure() const {
  if (streamed_) {
    if (measured_) return *this;
    // Set before opening, so a stream that fails is tried and reported once.
    measured_ = true;
    std::string error;
    if (auto stream = OggVorbis::Stream::open(compressed_, error)) {
      frames_ = stream->frames();
      return *this;
    }
    compressed_ = {};
    frames_ = 0;
    if (auto& listener = decodeFailureListener()) listener(path_, error);
    return *this;
  }
  if (compressed_.empty()) return *this;
  // Emptied before decoding: whatever the outcome, later calls return early and the listener hears
  // of a failure once.
  const std::span<const uint8_t> bytes = std::exchange(compressed_, {});
  PcmData pcm;
  std::string error;
  if (!OggVorbis::decode(bytes, pcm, error)) {
    // Kept as a silent sound of no length: it ends as soon as it starts.
    frames_ = 0;
  } else if (pcm.samples.size() * sizeof(int16_t) > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) {
    error = "the sound is too long";
    frames_ = 0;
  } else {
    upload(pcm);
    return *this;
  }
  if (auto& listener = decodeFailureListener()) listener(path_, error);
  return *this;
}

// Zero means there is no buffer to play: the sound is streamed, its decoding or upload failed, or
// the device has closed or changed generation since.
uint32_t AudioBuffer::handle() const {
  ensure();
  if (streamed_) return 0;
  return al_ != 0 && AudioDevice::isOpen() && generation_ == AudioDevice::generation() ? al_ : 0;
}

AudioBuffer::~AudioBuffer() {
  // A name from an earlier generation must not be deleted, since the current device may have given
  // the same number to another buffer.
  if (al_ != 0 && AudioDevice::isOpen() && generation_ == AudioDevice::generation()) {
    ALuint name = al_;
    alDeleteBuffers(1, &name);
  }
}

}  // namespace platform
