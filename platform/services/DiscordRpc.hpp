// Discord rich presence: the game's activity shown on the player's Discord profile.
//
// The program starts it once with its application id and three handlers, sends a presence
// whenever the activity changes, and pumps the handlers right after each presence update; the
// handlers run only inside `runCallbacks`, on the calling thread.
//
// This build has no connection to the Discord client yet: the local IPC protocol comes with the
// online services. Until then every start is reported as not connected, once, at the first pump,
// and presences go nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::services {

class DiscordRpc {
 public:
  struct Handlers {
    std::function<void()> ready;
    std::function<void(int32_t errorCode, const std::string& message)> disconnected;
    std::function<void(int32_t errorCode, const std::string& message)> errored;
  };

  struct Presence {
    std::string state;
    std::string details;
    int64_t startTimestamp = 0;  // whole seconds since 1970-01-01 UTC; 0 for none
    std::string largeImageKey;
    std::string largeImageText;
  };

  static constexpr const char* NOT_CONNECTED = "Discord presence is not connected";

  // Starts presence for the application; a second start replaces the first.
  static void initialize(const std::string& applicationId, Handlers handlers);
  static void updatePresence(const Presence& presence);
  // Runs the handlers of what happened since the last pump.
  static void runCallbacks();
  static void shutdown();

  // Tests: not started, nothing pending.
  static void reset();
};

}  // namespace platform::services
