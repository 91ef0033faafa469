// Discord rich presence: the game's activity shown on the player's Discord profile, through the
// local IPC of the Discord client.
//
// The client listens on a Unix socket "discord-ipc-0" to "discord-ipc-9" in the user's runtime
// folder ($XDG_RUNTIME_DIR, else /tmp). Every message is a frame: an 8-byte header (opcode and
// body length, both 32-bit little-endian) and a JSON body. The game says hello with its
// application id (HANDSHAKE), the client answers with a READY dispatch, and from then on the game
// sends its activity (SET_ACTIVITY); the client may PING (answered by PONG), report an ERROR or
// CLOSE the connection.
//
// Everything runs on the main thread: `poll`, called once a frame, connects, reads and writes
// without ever waiting; what happened is queued and the handlers run only inside `runCallbacks`.
// Only the newest presence is kept: it goes out once the client is ready, and a newer one
// replaces one not sent yet. A lost connection is retried every RETRY_MILLIS. A frame larger
// than MAX_FRAME_BYTES, or a body that is no JSON object, ends the connection as an error: no
// peer makes the game hold any size. Without an application id nothing ever connects.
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

  // The frame opcodes.
  enum Opcode : uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };
  static constexpr uint32_t MAX_FRAME_BYTES = 64 * 1024;
  static constexpr int64_t RETRY_MILLIS = 15000;
  // Discord shows no longer text in a presence: longer texts are cut at a character boundary.
  static constexpr size_t MAX_TEXT_CHARACTERS = 128;
  static constexpr int32_t SOCKET_COUNT = 10;
  // The error codes the handlers receive for what the game itself noticed.
  static constexpr int32_t PIPE_CLOSED = 1;
  static constexpr int32_t READ_CORRUPT = 2;

  // Starts presence for the application; a second start replaces the first. An empty id never
  // connects.
  static void initialize(const std::string& applicationId, Handlers handlers);
  static void updatePresence(const Presence& presence);
  // Once a frame: connects (or retries), reads what arrived, answers pings, sends what waits.
  // Never blocks.
  static void poll();
  // Runs the handlers of what happened since the last call.
  static void runCallbacks();
  // Closes the connection and forgets the start; nothing is sent or handled after it.
  static void shutdown();
  // Whether a connection to the client is open (ready or not).
  static bool connected();

  // `text` cut to `characters` UTF-8 characters (a character is never split).
  static std::string cutToCharacters(const std::string& text, size_t characters);
  // The folder of the client's sockets: an absolute $XDG_RUNTIME_DIR, else /tmp.
  static std::string socketFolder();

#if VARNEL_TEST_HOOKS
  // Test builds only: the sockets are looked for in this folder (empty: the usual one), and the
  // retry clock reads this source (null: the monotonic clock).
  static void setTestSocketFolder(const std::string& folder);
  static void setTestClock(std::function<int64_t()> millis);
#endif

  // Tests: not started, nothing pending, no connection.
  static void reset();
};

}  // namespace platform::services
