// The program's connection to the Newgrounds service: one session opened at start-up and kept
// alive with a ping every five minutes. Medals and scores are accepted and do nothing.
//
// The constructor returns at once; the session reply arrives later on the main thread (from the
// client's polling timer). A reply that never comes leaves the object unconnected for the whole
// run, and no ping is sent. The ping runs on the main-thread timer queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/NGCore.hpp"

namespace quorant {

class NGIO {
 public:
  using Callback = std::function<void(NGIO& connection)>;
  static constexpr int64_t PING_MILLIS = 300000;

  // `appId` and `encryptionKey` come from the build settings; with either empty nothing is sent.
  // `callback` (may be null) runs once the session reply has been handled.
  NGIO(const std::string& appId, const std::string& encryptionKey, Callback callback = nullptr);
  // Stops the ping; a reply still on its way is dropped.
  ~NGIO();
  NGIO(const NGIO&) = delete;
  NGIO& operator=(const NGIO&) = delete;

  bool isConnected = false;
  bool loggedIn = false;
  // The client through which every call goes.
  std::unique_ptr<NGCore> ngio;
  // The session record of the reply, null when it had none.
  Dyn _session;
  bool pingLoopStarted = false;

  // Starts the ping timer, once.
  void startPingLoop();
  // One ping, then the timer again.
  void _pingLoop();
  void unlockMedal(int32_t medalId);
  // The game names its medals; like the numbered form, nothing is sent.
  void unlockMedal(const std::string& medalName);
  void postScore(int32_t board, int32_t score, const std::string& tag = "");

 private:
  void onSession(const Dyn& reply);

  Callback callback_;
  int32_t pingTimer_ = 0;
};

}  // namespace quorant
