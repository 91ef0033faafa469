// An open Scavenger Hunt connection that reaches no network and hears every text the client
// hands to it, for tests of the game's parts that send messages (the held item, throws, chat).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quorant/WebSocket.hpp"
#include "scavenger/ScavengerManager.hpp"

namespace varnel_test {

class ScavengerTap {
 public:
  // `onText` hears each text as it is sent (before `texts` holds it).
  explicit ScavengerTap(std::function<void(const std::string&)> onText = nullptr) : onText_(std::move(onText)) {
    quorant::WebSocket::setTestLoopback(true);
    quorant::WebSocket::sendProbe = [this](const quorant::WebSocket&, const std::string& text) {
      if (onText_) onText_(text);
      texts.push_back(text);
    };
    varnel::ScavengerManager::WEBSOCKET_URI = "ws://tap.invalid/";
    varnel::ScavengerManager::openSocket();
    varnel::ScavengerManager::tick();
  }
  ~ScavengerTap() {
    varnel::ScavengerManager::closeSocket(true);
    quorant::WebSocket::resetTestHooks();
  }
  ScavengerTap(const ScavengerTap&) = delete;
  ScavengerTap& operator=(const ScavengerTap&) = delete;

  std::vector<std::string> texts;

 private:
  std::function<void(const std::string&)> onText_;
};

}  // namespace varnel_test
