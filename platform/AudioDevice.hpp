// The audio output (OpenAL Soft): one device and context for the whole run, opened on first use.
//
// Without a device (no sound card, or a machine whose OpenAL cannot open one) everything still
// works: buffers keep their lengths, sources keep their settings and play silently on the clock,
// so the game's logic runs the same. Callers learn of it once through `open`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AudioSource;

class AudioDevice {
 public:
  // Opens the default device the first time; later calls give the first answer again. False
  // (with the reason in `failure`) when there is no device.
  static bool open();
  static bool isOpen();
  static const std::string& failure();
  // Closes the device. Buffers and sources made before become silent; the next `open` tries
  // again. For tests and the end of the run.
  static void close();
  // Counts the devices opened so far: buffers and sources remember it, so that they never touch
  // a device they were not made on.
  static uint64_t generation();
  // Tests only: the device name the next `open` asks for (a name that does not exist stands for
  // a machine without sound); nullopt for the default device.
  static void setDeviceNameForTests(std::optional<std::string> name);

  // Tests only: the millisecond clock that sources read (null restores the real one). Silent
  // playback then follows it exactly.
  static void setClockForTests(std::function<int64_t()> clock);
  static int64_t nowMs();

  // Polls every playing source once: play lengths, repeats and completion events. The frame loop
  // calls it once per frame; completion listeners run inside it.
  static void update();

 private:
  friend class AudioSource;
  static void activate(const std::shared_ptr<AudioSource>& source);
};

}  // namespace platform
