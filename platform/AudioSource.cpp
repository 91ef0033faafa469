#include "platform/AudioSource.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioDevice.hpp"

namespace platform {

std::shared_ptr<AudioSource> AudioSource::create(std::shared_ptr<AudioBuffer> buffer) {
  return std::make_shared<AudioSource>(Token{}, std::move(buffer));
}

AudioSource::AudioSource(Token, std::shared_ptr<AudioBuffer> buffer) : buffer_(std::move(buffer)) { acquireVoice(); }

void AudioSource::acquireVoice() {
  refused_ = false;
  if (!buffer_ || buffer_->handle() == 0) return;  // a silent buffer plays on the clock
  alGetError();
  ALuint name = 0;
  alGenSources(1, &name);
  if (alGetError() != AL_NO_ERROR) {
    refused_ = true;
    return;
  }
  al_ = name;
  generation_ = AudioDevice::generation();
  // The position only pans: relative to the listener, with no fall-off over distance.
  alSourcei(al_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(al_, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(al_, AL_BUFFER, static_cast<ALint>(buffer_->handle()));
  applyAll();
}

AudioSource::~AudioSource() {
  if (!live()) return;
  alSourceStop(al_);
  alSourcei(al_, AL_BUFFER, 0);
  alDeleteSources(1, &al_);
}

bool AudioSource::live() const { return al_ != 0 && AudioDevice::isOpen() && generation_ == AudioDevice::generation(); }

int64_t AudioSource::nowMs() const { return AudioDevice::nowMs(); }

void AudioSource::applyAll() {
  if (!live()) return;
  alSourcef(al_, AL_GAIN, static_cast<ALfloat>(gain_));
  alSource3f(al_, AL_POSITION, static_cast<ALfloat>(position_[0]), static_cast<ALfloat>(position_[1]),
             static_cast<ALfloat>(position_[2]));
  alSourcef(al_, AL_PITCH, static_cast<ALfloat>(pitch_));
}

void AudioSource::set_gain(double gain) {
  gain_ = std::isfinite(gain) && gain > 0 ? gain : 0.0;
  if (live()) alSourcef(al_, AL_GAIN, static_cast<ALfloat>(gain_));
}

void AudioSource::set_position(double x, double y, double z) {
  auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
  position_ = {finite(x), finite(y), finite(z)};
  if (live())
    alSource3f(al_, AL_POSITION, static_cast<ALfloat>(position_[0]), static_cast<ALfloat>(position_[1]),
               static_cast<ALfloat>(position_[2]));
}

void AudioSource::set_pitch(double pitch) {
  if (!std::isfinite(pitch) || pitch < 0) return;
  pitch_ = pitch;
  if (live()) alSourcef(al_, AL_PITCH, static_cast<ALfloat>(pitch_));
}

int64_t AudioSource::endFrameFrom(int64_t start) const {
  const int64_t frames = bufferFrames();
  return lengthMs_ ? std::clamp<int64_t>(start + *lengthMs_ * rate() / 1000, start, frames) : frames;
}

void AudioSource::computeSegment() {
  startFrame_ = std::clamp<int64_t>(offsetMs_ * rate() / 1000, 0, bufferFrames());
  endFrame_ = endFrameFrom(startFrame_);
}

void AudioSource::syncLooping() {
  bool want = startFrame_ == 0 && endFrame_ == bufferFrames() && remaining_ > 0;
  if (want == looping_) return;
  looping_ = want;
  if (live()) alSourcei(al_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
}

void AudioSource::set_length(std::optional<int64_t> ms) {
  if (ms && *ms < 0) ms = 0;
  lengthMs_ = ms;
  if (state_ == State::STOPPED) return;
  endFrame_ = endFrameFrom(startFrame_);
  syncLooping();
}

void AudioSource::set_loops(int32_t repeats) {
  repeats_ = std::max(0, repeats);
  if (state_ == State::STOPPED) return;
  remaining_ = repeats_;
  syncLooping();
}

bool AudioSource::startPass() {
  lastPollMs_ = nowMs();
  lastFrame_ = startFrame_;
  clockFrame_ = static_cast<double>(startFrame_);
  if (live()) {
    alGetError();
    alSourceStop(al_);
  }
  syncLooping();
  if (!live()) return true;
  if (startFrame_ < endFrame_) {
    // The offset of a stopped source applies at the next play.
    alSourcei(al_, AL_SAMPLE_OFFSET, static_cast<ALint>(startFrame_));
    alSourcePlay(al_);
  }
  return alGetError() == AL_NO_ERROR;
}

bool AudioSource::play() {
  if (state_ == State::PLAYING) return true;
  if (refused_) acquireVoice();  // voices may have been freed since
  if (refused_) return false;
  if (state_ == State::PAUSED) {
    if (live()) alSourcePlay(al_);
    lastPollMs_ = nowMs();
    state_ = State::PLAYING;
    return true;
  }
  computeSegment();
  remaining_ = repeats_;
  if (!startPass()) {
    if (live()) alSourceStop(al_);
    return false;
  }
  state_ = State::PLAYING;
  AudioDevice::activate(shared_from_this());
  return true;
}

void AudioSource::pause() {
  if (state_ != State::PLAYING) return;
  int64_t now = nowMs();
  if (live()) {
    alSourcePause(al_);
  } else {
    clockFrame_ += static_cast<double>(now - lastPollMs_) * rate() * pitch_ / 1000.0;
  }
  lastPollMs_ = now;
  state_ = State::PAUSED;
}

void AudioSource::stop() {
  if (live()) alSourceStop(al_);
  state_ = State::STOPPED;
  remaining_ = 0;
  syncLooping();
}

void AudioSource::finish() {
  stop();
  if (onComplete_) {
    auto listener = onComplete_;
    listener();
  }
}

void AudioSource::update() {
  if (state_ != State::PLAYING) return;
  const int64_t frames = bufferFrames();
  const int64_t now = nowMs();
  const double elapsed = static_cast<double>(now - lastPollMs_) * rate() * pitch_ / 1000.0;
  lastPollMs_ = now;

  int64_t pos = 0;
  int64_t wraps = 0;
  bool ended = false;  // the device reached the end of the buffer and stopped
  if (live()) {
    ALint st = 0, off = 0;
    alGetSourcei(al_, AL_SOURCE_STATE, &st);
    alGetSourcei(al_, AL_SAMPLE_OFFSET, &off);
    pos = off;
    ended = st != AL_PLAYING && st != AL_PAUSED;
    if (looping_ && frames > 0) {
      // The device wraps by itself; count the wraps from the position and the time that passed
      // (a long frame can hold more than one wrap of a short sound).
      wraps = std::llround((static_cast<double>(lastFrame_) + elapsed - static_cast<double>(pos)) / frames);
      if (pos < lastFrame_) wraps = std::max<int64_t>(wraps, 1);
      wraps = std::max<int64_t>(wraps, 0);
    }
  } else {
    clockFrame_ += elapsed;
    if (looping_ && frames > 0) {
      wraps = static_cast<int64_t>(clockFrame_ / static_cast<double>(frames));
      clockFrame_ -= static_cast<double>(wraps * frames);
    }
    pos = static_cast<int64_t>(clockFrame_);
    ended = !looping_ && pos >= frames;
  }
  lastFrame_ = pos;

  if (looping_) {
    if (wraps == 0) return;
    if (wraps > remaining_) {  // even the last pass is over
      finish();
      return;
    }
    remaining_ -= static_cast<int32_t>(wraps);
    // When the pass under way is the last, it plays to the end of the buffer and stops there.
    syncLooping();
    return;
  }
  if (!ended && pos < endFrame_) return;
  if (remaining_ > 0) {
    --remaining_;
    if (!startPass()) finish();
    return;
  }
  finish();
}

double AudioSource::deviceGain() const {
  if (!live()) return gain_;
  ALfloat g = 0;
  alGetSourcef(al_, AL_GAIN, &g);
  return g;
}

std::array<double, 3> AudioSource::devicePosition() const {
  if (!live()) return position_;
  ALfloat x = 0, y = 0, z = 0;
  alGetSource3f(al_, AL_POSITION, &x, &y, &z);
  return {x, y, z};
}

double AudioSource::devicePitch() const {
  if (!live()) return pitch_;
  ALfloat p = 0;
  alGetSourcef(al_, AL_PITCH, &p);
  return p;
}

int64_t AudioSource::deviceFrame() const {
  if (!live()) return state_ == State::STOPPED ? 0 : static_cast<int64_t>(clockFrame_);
  ALint off = 0;
  alGetSourcei(al_, AL_SAMPLE_OFFSET, &off);
  return off;
}

bool AudioSource::audible() const { return live(); }

}  // namespace platform
