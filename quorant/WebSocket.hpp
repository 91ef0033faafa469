// The engine's WebSocket connection: one text-message connection to a ws:// or wss:// address,
// worked by `poll` on the main thread (the owner calls it once a frame); its callbacks run inside
// that call. See platform/net/WebSocket.hpp for the time-outs, the size cap and the verification
// of secure peers.
//
// A callback may drop the last reference to its own connection: a connection owned by a
// shared_ptr holds itself for the length of `poll` (others must be held by poll's caller). A
// callback must not replace the connection's callbacks while they run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class WebSocket;
}

namespace quorant {

class WebSocket : public std::enable_shared_from_this<WebSocket> {
 public:
  enum class ReadyState { CONNECTING, OPEN, CLOSING, CLOSED };

  // Starts connecting; the work begins at the first poll.
  explicit WebSocket(const std::string& url);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  std::function<void()> onOpen;
  // The text is the handler's own to change; nothing reads it after the call.
  std::function<void(std::string& text)> onMessage;
  std::function<void(const std::string& error)> onError;
  std::function<void()> onClose;

  ReadyState get_readyState() const;
  const std::string& get_url() const { return url_; }
  // One text message; dropped unless the connection is open.
  void send(const std::string& text);
  void close();
  // Returns the number of callbacks run.
  int32_t poll();

#if VARNEL_TEST_HOOKS
  // Tests: hears every text handed to any connection, open or not, with the connection.
  static std::function<void(const WebSocket& socket, const std::string& text)> sendProbe;
  // Tests: connections made from now on reach no network: they open at their first poll, their
  // texts go to sendProbe only, and a close is reported at the next poll.
  static void setTestLoopback(bool on);
  static void resetTestHooks();
#endif

 private:
  void forwardOpen();
  void forwardMessage(std::string& text);
  void forwardError(const std::string& error);
  void forwardClose();

  std::string url_;
  std::unique_ptr<platform::net::WebSocket> connection_;
#if VARNEL_TEST_HOOKS
  // A loopback connection's state: 0 before its first poll, 1 open, 2 closing, 3 closed.
  int32_t loopbackState_ = -1;
#endif
};

}  // namespace quorant
