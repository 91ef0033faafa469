#include "quorant/Sound.hpp"

#include <algorithm>
#include <cmath>

#include "quorant/Audio.hpp"
#include "quorant/Clock.hpp"

namespace quorant {

namespace {
// Whole milliseconds of a time in seconds, held to a range the output can take.
int64_t toMillis(double seconds) { return static_cast<int64_t>(std::floor(std::clamp(seconds * 1000.0, 0.0, 1e15))); }
}  // namespace

Sound::Sound(std::shared_ptr<platform::AudioSource> s, AudioTag t) : tag(t) {
  if (s) {
    source = std::move(s);
    listenTo(source);
    loaded = true;
  }
}

Sound::~Sound() {
  untrack();
  if (source) source->set_onComplete(nullptr);
}

void Sound::listenTo(const std::shared_ptr<platform::AudioSource>& s) {
  s->set_onComplete([this] { completeEvent(); });
}

double Sound::now() {
  int64_t ms = Clock::millis();
  return ms <= 0 ? 0.0 : static_cast<double>(ms) / 1000.0;
}

Sound& Sound::fromBuffer(std::shared_ptr<platform::AudioBuffer> b) {
  buffer = std::move(b);
  loaded = true;
  return *this;
}

// 1. No buffer: nothing happens (the sound is not tracked).
// 2. The first play makes the source; later plays reuse it. Its completion reaches
//    `completeEvent`, so `onComplete` works for every sound.
// 3-6. Offset, duration, loops, then volume, pan and speed reach the source.
// 7. With `restart` a playing source stops first, so it starts again from the offset. A refusal of
//    the output calls `onFail`; the bookkeeping below goes on regardless.
// 8-9. The time stamp, and the sound joins its channel.
void Sound::play(double volume, double pan, double offset, double duration, int32_t loops, bool restart, double speed) {
  if (!buffer) return;
  if (!source) {
    Audio::deviceReady();
    source = platform::AudioSource::create(buffer);
    listenTo(source);
  }
  set_offset(offset);
  set_duration(duration);
  set_loops(loops);
  set_volume(volume);
  set_pan(pan);
  set_speed(speed);
  if (restart) source->stop();
  if (!source->play() && onFail) onFail();
  playTimestamp = now();
  track();
}

void Sound::pause() {
  if (!source) return;
  source->pause();
  playDuration += (now() - playTimestamp) * speed_;
}

void Sound::stop() {
  if (!source) return;
  source->stop();
  untrack();
}

void Sound::completeEvent() {
  if (onComplete) onComplete();
}

void Sound::track() { Audio::channelOf(tag).add(this); }

void Sound::untrack() {
  // All three: the tag is a plain field and may have changed since the sound joined.
  Audio::sfxChannel.remove(this);
  Audio::musicChannel.remove(this);
  Audio::ambienceChannel.remove(this);
}

double Sound::set_offset(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  offset_ = seconds;
  if (source) source->set_offset(toMillis(seconds));
  return offset_;
}

double Sound::set_duration(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  if (source) source->set_length(seconds > 0 ? std::optional<int64_t>(toMillis(seconds)) : std::nullopt);
  duration_ = seconds;
  return duration_;
}

int32_t Sound::set_loops(int32_t loops) {
  loops_ = loops;
  if (source) source->set_loops(loops - 1);
  return loops_;
}

double Sound::set_volume(double volume) {
  if (!std::isfinite(volume)) volume = 1;
  volume_ = volume;
  if (source) {
    double paused = Audio::enginePaused() ? 0.0 : 1.0;
    source->set_gain(paused * (volume_ * Audio::get_masterVolume()) * Audio::channelVolume(tag));
  }
  return volume_;
}

double Sound::set_pan(double pan) {
  if (!std::isfinite(pan)) pan = 0;
  pan = std::clamp(pan, -1.0, 1.0);
  pan_ = pan;
  if (source) source->set_position(pan, 0, -std::sqrt(1 - pan * pan));
  return pan_;
}

double Sound::set_speed(double speed) {
  if (speed != 0) {  // not a number counts as not 0
    double t = now();
    playDuration += (t - playTimestamp) * speed_;
    playTimestamp = t;
    speed_ = speed;
    if (source) source->set_pitch(speed);
    return speed_;
  }
  pause();
  speed_ = 0;
  return 0;
}

}  // namespace quorant
