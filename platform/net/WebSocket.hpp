// A WebSocket client for ws:// and wss:// addresses that never blocks and never starts a thread
// of its own: all of its network work runs inside `poll`, which the main thread calls once a
// frame, and its callbacks run there too.
//
// Every phase has a time-out: resolving the host and connecting, the TLS handshake, the
// WebSocket handshake, and then an idle limit; while idle the client pings, so a quiet server
// that answers pings stays connected. A received message larger than MAX_MESSAGE_BYTES, or a
// binary one, ends the connection with an error. wss:// peers are verified against the system's
// certificate store, host name included (and named by SNI); there is no way to turn that off.
//
// Texts are written one at a time, later ones queued behind the one on its way. After an error
// the close callback follows, as it follows a close from either side; each connection reports
// its close once. Destroying the object drops the connection at once; none of its callbacks
// runs after that, and a callback may destroy the object it was called from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::net {

class WebSocket {
 public:
  enum class ReadyState { CONNECTING, OPEN, CLOSING, CLOSED };

  struct Callbacks {
    std::function<void()> onOpen;
    // The text is the callback's own: it may change it (the game cuts the message's code off
    // in place) and nothing reads it after the call.
    std::function<void(std::string& text)> onText;
    std::function<void(const std::string& error)> onError;
    std::function<void()> onClose;
  };

  static constexpr int64_t CONNECT_TIMEOUT_MILLIS = 10000;
  static constexpr int64_t HANDSHAKE_TIMEOUT_MILLIS = 10000;
  static constexpr int64_t IDLE_TIMEOUT_MILLIS = 30000;
  static constexpr size_t MAX_MESSAGE_BYTES = size_t{1} << 20;

  // Starts connecting to `url`; the work itself begins at the first poll. An address that is not
  // ws:// or wss:// (or names no host) fails at that poll with an error.
  WebSocket(const std::string& url, Callbacks callbacks);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  ReadyState readyState() const;
  // Queues one text message; ignored unless the connection is open.
  void send(std::string text);
  // Starts the closing handshake (a connection still being made is dropped); the close callback
  // follows in a later poll.
  void close();
  // Runs whatever network work is ready, without waiting, and the callbacks of what happened.
  // Returns the number of callbacks run.
  int32_t poll();

#if VARNEL_TEST_HOOKS
  // Test builds only: trust this certificate authority (a PEM file) in place of the system's
  // store, and use other time-outs; verification stays on. Empty/0 restores the defaults.
  static void setTestTrust(const std::string& caFile);
  static void setTestTimeouts(int64_t connectMillis, int64_t handshakeMillis, int64_t idleMillis);
  // The idle limit on this clock (milliseconds) in place of the steady clock, so that a test
  // steps its time instead of waiting on it; null restores the steady clock.
  static void setTestIdleClock(std::function<int64_t()> millis);
  // When the server was last heard, on the idle limit's clock (0 before the connection opens).
  int64_t lastHeardMillis() const;
  static void resetTestOverrides();
#endif

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
