#include "platform/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/AudioSource.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"

namespace platform {

namespace {

// Sources are cheap until they play; the game keeps one per copy of every sound (about 1,300).
constexpr ALCint MONO_SOURCES = 4096;
constexpr ALCint STEREO_SOURCES = 64;
// No effect slots are ever made, so voices need no auxiliary sends: each send costs every voice
// its own mixing state (some 0.8 MB over the voices a context makes up front).
constexpr ALCint AUXILIARY_SENDS = 0;

struct DeviceState {
  bool attempted = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string failure;
  uint64_t generation = 0;
  std::optional<std::string> nameForTests;
  std::vector<std::weak_ptr<AudioSource>> active;
  std::function<int64_t()> clock;

  void shut() {
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
  }
};

// Never destroyed: buffers and sources kept by other static objects may outlive any destructor
// order. The device itself closes at exit, before those objects go (they then skip the device).
DeviceState& deviceState() {
  static DeviceState* s = new DeviceState();
  return *s;
}

}  // namespace

bool AudioDevice::open() {
  DeviceState& s = deviceState();
  if (s.attempted) return s.context != nullptr;
  s.attempted = true;
  s.failure.clear();
  const char* name = s.nameForTests ? s.nameForTests->c_str() : nullptr;
  s.device = alcOpenDevice(name);
  if (!s.device) {
    s.failure = "no audio device could be opened";
    return false;
  }
  const ALCint attrs[] = {
      ALC_MONO_SOURCES, MONO_SOURCES, ALC_STEREO_SOURCES, STEREO_SOURCES, ALC_MAX_AUXILIARY_SENDS, AUXILIARY_SENDS, 0};
  s.context = alcCreateContext(s.device, attrs);
  if (!s.context || alcMakeContextCurrent(s.context) != ALC_TRUE) {
    s.failure = "the audio device refused a context";
    s.shut();
    return false;
  }
  ++s.generation;
  static bool closesAtExit = false;
  if (!closesAtExit) {
    closesAtExit = true;
    std::atexit([] { deviceState().shut(); });
  }
  alDistanceModel(AL_NONE);
  alGetError();
  return true;
}

bool AudioDevice::isOpen() { return deviceState().context != nullptr; }

const std::string& AudioDevice::failure() { return deviceState().failure; }

void AudioDevice::close() {
  DeviceState& s = deviceState();
  s.shut();
  s.attempted = false;
  // Sources made on this device can no longer play; they stay in the list and run on the clock.
}

uint64_t AudioDevice::generation() { return deviceState().generation; }

void AudioDevice::setDeviceNameForTests(std::optional<std::string> name) {
  deviceState().nameForTests = std::move(name);
}

void AudioDevice::setClockForTests(std::function<int64_t()> clock) { deviceState().clock = std::move(clock); }
VARNEL_RESET_STATICS([] {
  AudioDevice::setDeviceNameForTests(std::nullopt);
  AudioDevice::setClockForTests(nullptr);
});

int64_t AudioDevice::nowMs() {
  auto& clock = deviceState().clock;
  return clock ? clock() : millisSinceStart();
}

void AudioDevice::activate(const std::shared_ptr<AudioSource>& source) {
  auto& active = deviceState().active;
  for (const auto& w : active)
    if (w.lock() == source) return;
  active.push_back(source);
}

void AudioDevice::update() {
  // A listener may start, stop or drop sources: work on a snapshot and keep only the playing.
  std::vector<std::shared_ptr<AudioSource>> snapshot;
  for (const auto& w : deviceState().active)
    if (auto s = w.lock()) snapshot.push_back(std::move(s));
  for (const auto& s : snapshot) s->update();
  auto& active = deviceState().active;
  active.erase(std::remove_if(active.begin(), active.end(),
                              [](const std::weak_ptr<AudioSource>& w) {
                                auto s = w.lock();
                                return !s || s->state() == AudioSource::State::STOPPED;
                              }),
               active.end());
}

}  // namespace platform
