// One playable sound: a decoded buffer and the source that plays it, with the settings the game
// asks for (volume, pan, start offset, duration, loop count, speed).
//
// The gain sent to the output is always volume x master volume x channel volume, and 0 while the
// engine is paused. A sound joins its channel on every play and leaves it only through `stop`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AudioBuffer.hpp"
#include "platform/AudioSource.hpp"
#include "quorant/AudioTag.hpp"

namespace quorant {

class Sound {
 public:
  // With a source, the sound plays through it and reports its completion.
  explicit Sound(std::shared_ptr<platform::AudioSource> source = nullptr, AudioTag tag = AudioTag::SFX);
  explicit Sound(AudioTag tag) : Sound(nullptr, tag) {}
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  ~Sound();

  AudioTag tag = AudioTag::SFX;
  std::shared_ptr<platform::AudioSource> source;
  std::shared_ptr<platform::AudioBuffer> buffer;  // a sound without a buffer never plays
  bool loaded = false;
  std::function<void()> onComplete;  // after the last loop has played to its end
  std::function<void()> onFail;      // when the output refused to start playback
  double playTimestamp = 0;          // seconds, at the latest start or speed change
  double playDuration = 0;           // seconds played, weighted by speed, as of the last pause or speed change

  Sound& fromBuffer(std::shared_ptr<platform::AudioBuffer> buffer);

  // Starts playback (see Sound.cpp for the steps). `offset` and `duration` are in seconds; a
  // duration of 0 or less plays to the end; `restart` stops a playing source first.
  void play(double volume = 1, double pan = 0, double offset = 0, double duration = 0, int32_t loops = 1,
            bool restart = true, double speed = 1);
  void pause();
  void stop();
  void completeEvent();
  void track();
  void untrack();

  double get_offset() const { return offset_; }
  double set_offset(double seconds);
  double get_duration() const { return duration_; }
  double set_duration(double seconds);
  int32_t get_loops() const { return loops_; }
  int32_t set_loops(int32_t loops);
  double get_volume() const { return volume_; }
  double set_volume(double volume);
  double get_pan() const { return pan_; }
  // Held within -1 (left) to 1 (right): outside it the position would not be a number.
  double set_pan(double pan);
  double get_speed() const { return speed_; }
  double set_speed(double speed);

 private:
  void listenTo(const std::shared_ptr<platform::AudioSource>& s);
  static double now();

  double offset_ = 0;
  double duration_ = 0;
  int32_t loops_ = 1;
  double volume_ = 1.0;
  double pan_ = 0;
  double speed_ = 1.0;
};

}  // namespace quorant
