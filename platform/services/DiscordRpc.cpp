#include "platform/services/DiscordRpc.hpp"

#include <utility>

#include "platform/StaticReset.hpp"

namespace platform::services {

namespace {

struct DiscordState {
  bool started = false;
  bool disconnectPending = false;
  DiscordRpc::Handlers handlers;
};

DiscordState& discordState() {
  static DiscordState s;
  return s;
}

}  // namespace

void DiscordRpc::initialize(const std::string&, Handlers handlers) {
  DiscordState& s = discordState();
  s.started = true;
  s.handlers = std::move(handlers);
  s.disconnectPending = true;
}

void DiscordRpc::updatePresence(const Presence&) {}

void DiscordRpc::runCallbacks() {
  DiscordState& s = discordState();
  if (!s.started || !s.disconnectPending) return;
  s.disconnectPending = false;
  // A copy: the handler may start presence again.
  auto disconnected = s.handlers.disconnected;
  if (disconnected) disconnected(0, NOT_CONNECTED);
}

void DiscordRpc::shutdown() { discordState() = DiscordState{}; }

void DiscordRpc::reset() { discordState() = DiscordState{}; }
VARNEL_RESET_STATICS(DiscordRpc::reset);

}  // namespace platform::services
