/*
 * Opens a session on construction and, once `onSession` gets the reply, starts a ping that
 * reschedules itself until destruction.
 */
#include "quorant/NGIO.hpp"

#include <utility>

#include "platform/Timers.hpp"

namespace quorant {

NGIO::NGIO(const std::string& appId, const std::string& encryptionKey, Callback callback)
    : callback_(std::move(callback)) {
  ngio = std::make_unique<NGCore>(appId);
  ngio->initEncryption(encryptionKey);
  ngio->call("App.startSession", Dyn::record({{"force", Dyn(true)}}), [this](const Dyn& reply) { onSession(reply); });
}

NGIO::~NGIO() {
  if (pingTimer_ != 0) platform::Timers::cancel(pingTimer_);
}

// Any reply that reaches here counts as connected, even without a session; `loggedIn` also needs a
// user. The callback comes last so that it sees the final state.
void NGIO::onSession(const Dyn& reply) {
  isConnected = true;
  startPingLoop();
  _session = reply["result"]["data"]["session"];
  if (!_session.isNull() && !_session["user"].isNull()) loggedIn = true;
  if (callback_) callback_(*this);
}

void NGIO::startPingLoop() {
  if (pingLoopStarted) return;
  pingLoopStarted = true;
  _pingLoop();
}

void NGIO::_pingLoop() {
  ngio->call("Gateway.ping");
  // Each round stores its new timer id, which the destructor cancels.
  pingTimer_ = platform::Timers::schedule(PING_MILLIS, [this] { _pingLoop(); });
}

void NGIO::unlockMedal(int32_t) {}

void NGIO::unlockMedal(const std::string&) {}

void NGIO::postScore(int32_t, int32_t, const std::string&) {}

}  // namespace quorant
