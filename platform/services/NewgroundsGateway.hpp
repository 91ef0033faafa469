// The transport of the Newgrounds service: each call is one HTTPS POST of a JSON text in the
// form field "input" to the service's gateway.
//
// Requests run one at a time on a worker thread of their own; each outcome is handed to the
// main thread (platform::MainThread) and its handler runs there. Destroying the gateway stops
// the worker: a request in flight is abandoned, and no handler runs afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/Http.hpp"

namespace platform::services {

class NewgroundsGateway {
 public:
  using ReplyHandler = std::function<void(const net::HttpReply& reply)>;

  explicit NewgroundsGateway(std::string gatewayUrl);
  ~NewgroundsGateway();
  NewgroundsGateway(const NewgroundsGateway&) = delete;
  NewgroundsGateway& operator=(const NewgroundsGateway&) = delete;

  // Main thread. Queues one call; `onReply` (may be null) runs on the main thread with the
  // outcome, successful or not.
  void post(std::string inputJson, ReplyHandler onReply);

  const std::string& get_url() const { return url_; }

 private:
  struct Shared;
  void work();

  std::string url_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform::services
