// A small client of the Newgrounds service: builds each call as the gateway's JSON text, sends
// it through the platform's gateway transport (a worker thread) and hands the parsed reply to
// the call's handler on the main thread.
//
// The client sends nothing while it lacks an application id, an encryption key or a gateway
// address; the program then behaves as if the service never answered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"

namespace platform::services {
class NewgroundsGateway;
}
namespace platform::net {
struct HttpReply;
}

namespace quorant {

class NGCore {
 public:
  // Runs on the main thread with the whole reply record (its `result` holds the call's outcome).
  using ReplyHandler = std::function<void(const Dyn& reply)>;

  // No session id yet; a session reply sets it.
  explicit NGCore(std::string appId);
  ~NGCore();
  NGCore(const NGCore&) = delete;
  NGCore& operator=(const NGCore&) = delete;

  // The key (Base64) of the calls that must be encrypted; RC4 with Base64 text is the one cipher
  // known. False (and a line saying so) when the key is not Base64.
  bool initEncryption(const std::string& key);

  // Sends one call of `component` ("App.startSession", "Gateway.ping" ...) with its parameters
  // (a record, or null for none). A secure call travels encrypted. Replies the gateway refused
  // or that cannot be read write a line and reach no handler.
  void call(const std::string& component, const Dyn& parameters = Dyn(), ReplyHandler handler = nullptr,
            bool secure = false);

  // Whether calls are sent at all (see above).
  bool get_canConnect() const;
  const std::string& get_sessionId() const { return sessionId_; }
  // The JSON text of the gateway's "input" for one call.
  std::string buildInput(const std::string& component, const Dyn& parameters, bool secure) const;
  // `text` encrypted with the key, as Base64.
  std::string encrypt(std::string_view text) const;

  // The gateway's address: the build setting.
  static std::string gatewayUrl();
#if VARNEL_TEST_HOOKS
  // Test builds only: another gateway address (empty restores the build setting).
  static void setTestGatewayUrl(const std::string& url);
#endif

  // Main thread: what becomes of the transport's outcome of one call of `component` (the
  // gateway's text is read as JSON; a session reply keeps its id; the handler gets what is
  // readable). The fuzz target of replies calls it directly.
  void onReply(const std::string& component, const platform::net::HttpReply& reply, const ReplyHandler& handler);

 private:
  std::string appId_;
  std::string sessionId_;
  std::vector<uint8_t> key_;
  std::unique_ptr<platform::services::NewgroundsGateway> gateway_;
};

}  // namespace quorant
