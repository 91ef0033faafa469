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
  if (!buffer_) return;
  const bool streamed = buffer_->streamed();
  // A silent buffer plays on the clock.
  if (streamed ? buffer_->file().empty() || !AudioDevice::isOpen() : buffer_->handle() == 0) return;
  alGetError();
  ALuint name = 0;
  alGenSources(1, &name);
  if (alGetError() != AL_NO_ERROR) {
    refused_ = true;
    return;
  }
  if (streamed) {
    ALuint names[STREAM_BUFFERS] = {};
    alGenBuffers(STREAM_BUFFERS, names);
    std::string error;
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &name);
      refused_ = true;
      return;
    }
    stream_ = OggVorbis::Stream::open(buffer_->file(), error);
    if (!stream_) {
      // The file cannot be read after all: it plays silently on the clock.
      alDeleteBuffers(STREAM_BUFFERS, names);
      alDeleteSources(1, &name);
      return;
    }
    streamBuffers_.assign(names, names + STREAM_BUFFERS);
    freeBuffers_ = streamBuffers_;
  }
  al_ = name;
  generation_ = AudioDevice::generation();
  // The position only pans: relative to the listener, with no fall-off over distance.
  alSourcei(al_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(al_, AL_ROLLOFF_FACTOR, 0.0f);
  if (!streamed) alSourcei(al_, AL_BUFFER, static_cast<ALint>(buffer_->handle()));
  applyAll();
}

AudioSource::~AudioSource() {
  if (!live()) return;
  alSourceStop(al_);
  alSourcei(al_, AL_BUFFER, 0);
  alDeleteSources(1, &al_);
  if (!streamBuffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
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
  // A stream repeats by decoding its passes one after the other: the device never loops it.
  bool want = !streaming() && startFrame_ == 0 && endFrame_ == bufferFrames() && remaining_ > 0;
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
  decodeDone_ = false;
  syncLooping();
}

bool AudioSource::startPass() {
  lastPollMs_ = nowMs();
  lastFrame_ = startFrame_;
  clockFrame_ = static_cast<double>(startFrame_);
  if (streaming()) return startStream();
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
  if (streaming()) clearQueue();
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
  if (streaming()) {
    updateStream();
    return;
  }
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
  if (streaming()) return streamFrame();
  if (!live()) return state_ == State::STOPPED ? 0 : static_cast<int64_t>(clockFrame_);
  ALint off = 0;
  alGetSourcei(al_, AL_SAMPLE_OFFSET, &off);
  return off;
}

bool AudioSource::audible() const { return live(); }

// --- streams ---

void AudioSource::clearQueue() {
  // A stopped source has played every buffer: all of them come off the queue.
  alSourcei(al_, AL_BUFFER, 0);
  queued_.clear();
  freeBuffers_ = streamBuffers_;
  decodeDone_ = false;
}

bool AudioSource::startStream() {
  alGetError();
  alSourceStop(al_);
  clearQueue();
  decodeAt_ = startFrame_;
  if (startFrame_ < endFrame_ && stream_->seek(startFrame_)) fillQueue();
  if (!queued_.empty()) alSourcePlay(al_);
  return alGetError() == AL_NO_ERROR;
}

void AudioSource::fillQueue() {
  const int channels = buffer_->channels();
  // The end of a pass is looked at before a free buffer is: the decision whether another pass
  // follows must come before the piece that ends this one can be played and dropped.
  while (!decodeDone_) {
    if (decodeAt_ >= endFrame_) {
      // A pass is decoded: the next one follows straight on when one is still to come (the
      // passes whose end is queued already against the playing pass and those after it).
      const auto ended = std::count_if(queued_.begin(), queued_.end(), [](const Piece& p) { return p.endsPass; });
      if (startFrame_ >= endFrame_ || ended > remaining_ || !stream_->seek(startFrame_)) {
        decodeDone_ = true;
        break;
      }
      decodeAt_ = startFrame_;
    }
    if (freeBuffers_.empty()) break;
    const int64_t want = std::min(STREAM_CHUNK_FRAMES, endFrame_ - decodeAt_);
    scratch_.resize(static_cast<size_t>(want * channels));
    const int64_t got = stream_->read(scratch_.data(), want);
    if (got <= 0) {
      // Damaged, or shorter than its header said: the pass ends where the audio does.
      decodeAt_ = endFrame_;
      if (queued_.empty() || queued_.back().endsPass) {
        decodeDone_ = true;
        break;
      }
      queued_.back().endsPass = true;
      continue;
    }
    const ALuint name = freeBuffers_.back();
    freeBuffers_.pop_back();
    alBufferData(name, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
                 static_cast<ALsizei>(got * channels * static_cast<int64_t>(sizeof(int16_t))), rate());
    alSourceQueueBuffers(al_, 1, &name);
    queued_.push_back({decodeAt_, got, decodeAt_ + got >= endFrame_});
    decodeAt_ += got;
  }
}

void AudioSource::updateStream() {
  ALint processed = 0;
  alGetSourcei(al_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint name = 0;
    alSourceUnqueueBuffers(al_, 1, &name);
    freeBuffers_.push_back(name);
    // The pass that ends here was the one under way: the next one (queued already, or decoded
    // below) is the first of the passes to come.
    if (queued_.front().endsPass && remaining_ > 0) --remaining_;
    queued_.pop_front();
  }
  fillQueue();
  if (queued_.empty()) {
    finish();
    return;
  }
  ALint st = 0;
  alGetSourcei(al_, AL_SOURCE_STATE, &st);
  // The device ran dry before the queue was refilled (a long frame): it carries on from there.
  if (st != AL_PLAYING) alSourcePlay(al_);
}

int64_t AudioSource::streamFrame() const {
  if (queued_.empty()) return state_ == State::STOPPED ? 0 : endFrame_;
  ALint off = 0;
  alGetSourcei(al_, AL_SAMPLE_OFFSET, &off);
  // The offset counts from the first buffer still on the queue, played ones included.
  int64_t rest = off;
  for (const Piece& p : queued_) {
    if (rest < p.frames) return p.start + rest;
    rest -= p.frames;
  }
  return queued_.back().start + queued_.back().frames;
}

}  // namespace platform
