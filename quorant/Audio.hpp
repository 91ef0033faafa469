// The sound channels and volumes: every sound that has played, by channel, the master volume and
// one volume per channel. Static only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/AudioBuffer.hpp"
#include "quorant/AudioTag.hpp"

namespace quorant {

class Sound;

// A set of sounds that keeps the order in which they joined.
class SoundSet {
 public:
  bool contains(const Sound* s) const;
  void add(Sound* s);
  void remove(const Sound* s);
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::vector<Sound*>::const_iterator begin() const { return items_.begin(); }
  std::vector<Sound*>::const_iterator end() const { return items_.end(); }
  // A copy to walk while the set may change.
  std::vector<Sound*> snapshot() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<Sound*> items_;
};

class Audio {
 public:
  // Never destroyed, so a sound kept by any static object can leave its channel at exit.
  static SoundSet& sfxChannel;
  static SoundSet& musicChannel;
  static SoundSet& ambienceChannel;
  static double sfxVolume;       // reaches playing sounds at the next updateVolumes
  static double ambienceVolume;  // likewise

  static double get_masterVolume() { return masterVolume_; }
  static double set_masterVolume(double volume);
  static double get_musicVolume() { return musicVolume_; }
  static double set_musicVolume(double volume);
  static void updateVolumes();
  // With a tag: stops every sound of that channel; without: music, then ambience, then effects.
  static void stopAll(std::optional<AudioTag> tag = std::nullopt);

  static SoundSet& channelOf(AudioTag tag);
  static double channelVolume(AudioTag tag);

  // Whether the engine is paused (all sounds silent). The application installs the question
  // when it starts; until then nothing is paused.
  static bool enginePaused();
  static void setEnginePausedQuery(std::function<bool()> query);

  // Play lengths, repeats and completion events of every playing sound. The frame loop calls it
  // once per frame, paused or not.
  static void update();
  // Opens the output on first use; with no device, says so in one line and carries on silently.
  static bool deviceReady();
  // The sound of an embedded Ogg file, decoded on its first use (streamed while it plays when
  // asked: long music), or null (with a warning line) when the file is missing or is no Ogg
  // Vorbis sound; a file damaged further in writes the same line when it is first decoded.
  static std::shared_ptr<platform::AudioBuffer> loadBuffer(std::string_view path, bool streamed = false);

  // Tests: stops and forgets every tracked sound, restores the volumes and the pause question,
  // and lets the no-device line be written again.
  static void reset();

 private:
  static double masterVolume_;
  static double musicVolume_;
};

}  // namespace quorant
