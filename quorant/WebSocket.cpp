/*
 * Passes the platform connection's events on to the handlers the owner has set. The platform
 * callbacks look those handlers up when an event arrives, so one assigned after the constructor is
 * still heard, and a null one is skipped. With the test hooks compiled in, a connection made in
 * loopback mode has no platform connection, and a null `connection_` is how the later methods
 * recognise it.
 */
#include "quorant/WebSocket.hpp"

#include <utility>

#include "platform/net/WebSocket.hpp"
#include "quorant/StaticReset.hpp"

namespace quorant {

namespace {
#if VARNEL_TEST_HOOKS
bool& loopback() {
  static bool on = false;
  return on;
}
#endif
}  // namespace

#if VARNEL_TEST_HOOKS
std::function<void(const WebSocket&, const std::string&)> WebSocket::sendProbe;
void WebSocket::setTestLoopback(bool on) { loopback() = on; }
void WebSocket::resetTestHooks() {
  sendProbe = nullptr;
  loopback() = false;
}
VARNEL_RESET_STATICS(WebSocket::resetTestHooks);
#endif

WebSocket::WebSocket(const std::string& url) : url_(url) {
#if VARNEL_TEST_HOOKS
  if (loopback()) {
    loopbackState_ = 0;
    return;
  }
#endif
  platform::net::WebSocket::Callbacks callbacks;
  // The plain `this` holds because the object is never copied or moved and owns the connection
  // given these callbacks.
  callbacks.onOpen = [this] { forwardOpen(); };
  callbacks.onText = [this](std::string& text) { forwardMessage(text); };
  callbacks.onError = [this](const std::string& error) { forwardError(error); };
  callbacks.onClose = [this] { forwardClose(); };
  connection_ = std::make_unique<platform::net::WebSocket>(url, std::move(callbacks));
}

WebSocket::~WebSocket() = default;

// The forwards call the handlers in place: poll holds the connection (see the header).
void WebSocket::forwardOpen() {
  if (onOpen) onOpen();
}
void WebSocket::forwardMessage(std::string& text) {
  if (onMessage) onMessage(text);
}
void WebSocket::forwardError(const std::string& error) {
  if (onError) onError(error);
}
void WebSocket::forwardClose() {
  if (onClose) onClose();
}

WebSocket::ReadyState WebSocket::get_readyState() const {
#if VARNEL_TEST_HOOKS
  if (!connection_) return loopbackState_ <= 0 ? ReadyState::CONNECTING : static_cast<ReadyState>(loopbackState_);
#endif
  return static_cast<ReadyState>(connection_->readyState());
}

void WebSocket::send(const std::string& text) {
#if VARNEL_TEST_HOOKS
  if (sendProbe) sendProbe(*this, text);
  if (!connection_) return;
#endif
  connection_->send(text);
}

void WebSocket::close() {
#if VARNEL_TEST_HOOKS
  if (!connection_) {
    // A close before the first poll goes from 0 straight to 2, so `onOpen` never runs.
    if (loopbackState_ < 2) loopbackState_ = 2;
    return;
  }
#endif
  connection_->close();
}

int32_t WebSocket::poll() {
  // Held for the call when a shared_ptr owns this connection: a handler may drop it.
  std::shared_ptr<WebSocket> held = weak_from_this().lock();
#if VARNEL_TEST_HOOKS
  if (!connection_) {
    if (loopbackState_ == 0) {
      // The state changes before the handler runs, so a `close()` inside `onOpen` takes 1 to 2 and
      // the next poll reports it.
      loopbackState_ = 1;
      forwardOpen();
      return 1;
    }
    if (loopbackState_ == 2) {
      loopbackState_ = 3;
      forwardClose();
      return 1;
    }
    return 0;
  }
#endif
  return connection_->poll();
}

}  // namespace quorant
