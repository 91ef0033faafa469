// Fuzz target for what the Scavenger Hunt client makes of the server's texts: a message split
// into code and body, the welcome, the restart notice (from a ws:// and a wss:// connection) and
// the matchmaking reply, and the diagnostic quote of a message.
//
// Any text must give a record within its ranges, without a crash, leak, hang or undefined
// behaviour.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scavenger/ScavengerWire.hpp"

using varnel::ScavengerWire;

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto message = ScavengerWire::readMessage(text)) {
    require(message->code.find(';') == std::string::npos);
    require(message->code.size() + 1 + message->body.size() == text.size());
    ScavengerWire::Welcome welcome = ScavengerWire::readWelcome(message->body);
    require(!welcome.accepted || welcome.userID.size() + 1 == message->body.size());
  }
  for (std::string_view from : {"ws://a.test/", "wss://a.test/"}) {
    ScavengerWire::Restart r = ScavengerWire::readRestart(text, from);
    require(r.delayMillis >= 0 && r.delayMillis <= ScavengerWire::MAX_REJOIN_DELAY_MILLIS);
    require(r.attempts >= 0 && r.attempts <= ScavengerWire::MAX_REJOIN_ATTEMPTS);
    if (r.address) {
      require(ScavengerWire::isWebSocketAddress(*r.address));
      if (from.substr(0, 4) == "wss:") require(r.address->rfind("wss://", 0) == 0);
    }
  }
  ScavengerWire::MatchReply m = ScavengerWire::readMatchReply(text, "1.31.1", "K3Q9", "https://site.test");
  require(!m.server || m.errorBody.empty());
  if (m.server) require(ScavengerWire::isWebSocketAddress(*m.server));
  require(ScavengerWire::quoted(text).size() <= ScavengerWire::QUOTED_CHARACTERS);
  return 0;
}
