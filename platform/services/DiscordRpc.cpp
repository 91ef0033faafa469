#include "platform/services/DiscordRpc.hpp"

#include <utility>

namespace platform::services {

namespace {

struct State {
  bool started = false;
  bool disconnectPending = false;
  DiscordRpc::Handlers handlers;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void DiscordRpc::initialize(const std::string&, Handlers handlers) {
  State& s = state();
  s.started = true;
  s.handlers = std::move(handlers);
  s.disconnectPending = true;
}

void DiscordRpc::updatePresence(const Presence&) {}

void DiscordRpc::runCallbacks() {
  State& s = state();
  if (!s.started || !s.disconnectPending) return;
  s.disconnectPending = false;
  // A copy: the handler may start presence again.
  auto disconnected = s.handlers.disconnected;
  if (disconnected) disconnected(0, NOT_CONNECTED);
}

void DiscordRpc::shutdown() { state() = State{}; }

void DiscordRpc::reset() { state() = State{}; }

}  // namespace platform::services
