/*
 * Keeps the sounds of three channels as lists of plain pointers it does not own, next to the
 * volumes for them. Assigning the master or music volume stores the number, then walks the
 * affected lists and writes each sound's own volume back to it; the two public volumes wait for
 * updateVolumes. The output device's once-only warning and the pause question are further static
 * state, and reset puts all of it back.
 */
#include "quorant/Audio.hpp"

#include <algorithm>

#include "platform/AudioDevice.hpp"
#include "quorant/Sound.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {
// Created on the first call, so static objects of other files can use it during start-up whatever
// the initialisation order.
std::function<bool()>& pausedQuery() {
  static std::function<bool()> q;
  return q;
}
bool gDeviceWarned = false;
}  // namespace

SoundSet& Audio::sfxChannel = *new SoundSet();
SoundSet& Audio::musicChannel = *new SoundSet();
SoundSet& Audio::ambienceChannel = *new SoundSet();
double Audio::sfxVolume = 1.0;
double Audio::ambienceVolume = 1.0;
double Audio::masterVolume_ = 1.0;
double Audio::musicVolume_ = 1.0;

bool SoundSet::contains(const Sound* s) const { return std::find(items_.begin(), items_.end(), s) != items_.end(); }

void SoundSet::add(Sound* s) {
  if (!contains(s)) items_.push_back(s);
}

void SoundSet::remove(const Sound* s) {
  auto it = std::find(items_.begin(), items_.end(), s);
  if (it != items_.end()) items_.erase(it);
}

SoundSet& Audio::channelOf(AudioTag tag) {
  switch (tag) {
    case AudioTag::MUSIC:
      return musicChannel;
    case AudioTag::AMBIENCE:
      return ambienceChannel;
    // SFX leaves the switch, so the final return serves it and any value outside the enum.
    case AudioTag::SFX:
      break;
  }
  return sfxChannel;
}

double Audio::channelVolume(AudioTag tag) {
  switch (tag) {
    case AudioTag::MUSIC:
      return musicVolume_;
    case AudioTag::AMBIENCE:
      return ambienceVolume;
    case AudioTag::SFX:
      break;
  }
  return sfxVolume;
}

namespace {
void reapply(const SoundSet& set) {
  for (Sound* s : set.snapshot()) s->set_volume(s->get_volume());
}
}  // namespace

double Audio::set_masterVolume(double volume) {
  // Exact comparison: an unchanged volume skips the walk over all three channels.
  if (volume == masterVolume_) return volume;
  masterVolume_ = volume;
  updateVolumes();
  return volume;
}

double Audio::set_musicVolume(double volume) {
  if (volume == musicVolume_) return volume;
  musicVolume_ = volume;
  reapply(musicChannel);
  return volume;
}

void Audio::updateVolumes() {
  reapply(sfxChannel);
  reapply(musicChannel);
  reapply(ambienceChannel);
}

void Audio::stopAll(std::optional<AudioTag> tag) {
  auto stopEach = [](const SoundSet& set) {
    // A stop that takes its sound out of the set would invalidate iterators of the live vector,
    // hence the copy. It holds plain pointers, so a sound still to be visited must outlive the
    // walk.
    for (Sound* s : set.snapshot()) s->stop();
  };
  if (tag) {
    stopEach(channelOf(*tag));
    return;
  }
  stopEach(musicChannel);
  stopEach(ambienceChannel);
  stopEach(sfxChannel);
}

bool Audio::enginePaused() {
  auto& q = pausedQuery();
  // Calling an empty std::function throws, so the test for an installed query comes first.
  return q && q();
}

void Audio::setEnginePausedQuery(std::function<bool()> query) { pausedQuery() = std::move(query); }

void Audio::update() { platform::AudioDevice::update(); }

bool Audio::deviceReady() {
  // The device is tried again on each call; the flag limits only the message.
  if (platform::AudioDevice::open()) return true;
  if (!gDeviceWarned) {
    gDeviceWarned = true;
    trace("Sound is off: " + platform::AudioDevice::failure() + "; the game carries on silently.");
  }
  return false;
}

std::shared_ptr<platform::AudioBuffer> Audio::loadBuffer(std::string_view path, bool streamed) {
  // Decoding waits for the first play: a file damaged past its header is reported then.
  platform::AudioBuffer::set_onDecodeFailure([](const std::string& file, const std::string& error) {
    trace("Warning! Sound '" + file + "' failed to load (" + error + ").");
  });
  std::string error;
  auto buffer = platform::AudioBuffer::fromAsset(path, error, streamed);
  if (!buffer) trace("Warning! Sound '" + std::string(path) + "' failed to load (" + error + ").");
  return buffer;
}

void Audio::reset() {
  // Stopping walks the channels, so it has to come before they are emptied.
  stopAll();
  sfxChannel.clear();
  musicChannel.clear();
  ambienceChannel.clear();
  // Written without the setters: the channels are empty by now, so there is no sound to update.
  sfxVolume = 1.0;
  ambienceVolume = 1.0;
  masterVolume_ = 1.0;
  musicVolume_ = 1.0;
  pausedQuery() = nullptr;
  gDeviceWarned = false;
}
VARNEL_RESET_STATICS(Audio::reset);

}  // namespace quorant
