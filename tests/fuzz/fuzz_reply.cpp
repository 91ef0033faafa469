// Fuzz target for what the game makes of a reply body from a server: the Newgrounds gateway's
// reply handling (read as JSON, refusals, the session id kept, the handler's walk through the
// session record) and the key=value reader of the web requests.
//
// Any body must be handled without a crash, leak, hang or undefined behaviour, and every text
// handed on must be UTF-8.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/Http.hpp"
#include "quorant/NGCore.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Web.hpp"

using quorant::Dyn;

namespace {

quorant::NGCore& client() {
  static quorant::NGCore* core = [] {
    // Unreadable replies are said in a line each; the run has no use for them.
    quorant::setTraceSink([](const quorant::TraceLine&) {});
    auto* c = new quorant::NGCore("12345:AbCdEf12");
    c->initEncryption("MDEyMzQ1Njc4OWFiY2RlZg==");
    return c;
  }();
  return *core;
}

void requireUtf8(const std::string& text) {
  if (!quorant::utf8IsValid(text)) std::abort();
}

// What the connection's session handler reads of a reply.
void walkSession(const Dyn& reply) {
  Dyn session = reply["result"]["data"]["session"];
  if (!session.isNull() && !session["user"].isNull()) requireUtf8(session["user"]["name"].toString());
  requireUtf8(reply["error"]["message"].toString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  platform::net::HttpReply reply;
  reply.ok = true;
  reply.status = 200;
  reply.body = body;
  for (const char* component : {"App.startSession", "Gateway.ping"}) client().onReply(component, reply, walkSession);
  requireUtf8(client().get_sessionId());

  Dyn variables = quorant::Web::parseVariables(body);
  if (!variables.isMap()) std::abort();
  for (const std::string& key : variables.keys()) {
    requireUtf8(key);
    requireUtf8(variables[key].asString());
  }
  return 0;
}
