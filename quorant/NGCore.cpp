/*
 * Turns a component name and its parameters into JSON, posts it, and filters the reply before the
 * handler sees it. `call` checks `get_canConnect`, builds the text with `buildInput` and leaves
 * the outcome to `onReply`. The session id ties calls together: `onReply` stores it and later
 * calls include it. `initEncryption` has to succeed before anything is sent, even calls that are
 * not secure.
 */
#include "quorant/NGCore.hpp"

#include <mutex>
#include <utility>

#include "platform/net/Http.hpp"
#include "platform/services/NewgroundsGateway.hpp"
#include "quorant/Base64.hpp"
#include "quorant/Json.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"
#include "settings/Settings.hpp"

namespace quorant {

namespace {

// The state is built afresh on each call, so every text starts at the beginning of the key stream,
// and running the result through again with the same key restores the text. `key` must not be
// empty, since its size is a divisor; `encrypt` checks this.
std::vector<uint8_t> rc4(const std::vector<uint8_t>& key, std::string_view text) {
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    // A short key repeats: with 3 bytes, step 3 uses byte 0 again.
    j = (j + s[i] + key[static_cast<size_t>(i) % key.size()]) & 255;
    std::swap(s[i], s[j]);
  }
  std::vector<uint8_t> out;
  out.reserve(text.size());
  int i = 0, j = 0;
  for (char c : text) {
    i = (i + 1) & 255;
    j = (j + s[i]) & 255;
    std::swap(s[i], s[j]);
    out.push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) ^ s[(s[i] + s[j]) & 255]));
  }
  return out;
}

#if VARNEL_TEST_HOOKS
std::mutex gOverrideLock;
std::string gTestGatewayUrl;
#endif

}  // namespace

NGCore::NGCore(std::string appId) : appId_(std::move(appId)) {}

// Defined here because `gateway_` needs the complete gateway type to be destroyed, and the header
// only declares it.
NGCore::~NGCore() = default;

bool NGCore::initEncryption(const std::string& key) {
  std::vector<uint8_t> decoded;
  if (!Base64::decode(key, decoded)) {
    trace("Newgrounds: the encryption key is not Base64; no calls are sent");
    // Drops any earlier key as well, so a failed change of key stops all sending.
    key_.clear();
    return false;
  }
  key_ = std::move(decoded);
  return true;
}

bool NGCore::get_canConnect() const { return !appId_.empty() && !key_.empty() && !gatewayUrl().empty(); }

std::string NGCore::encrypt(std::string_view text) const {
  if (key_.empty()) return "";
  return Base64::encode(rc4(key_, text));
}

std::string NGCore::buildInput(const std::string& component, const Dyn& parameters, bool secure) const {
  Dyn callRecord = Dyn::record({{"component", Dyn(component)}});
  if (!parameters.isNull()) callRecord.set("parameters", parameters);
  Dyn input = Dyn::record({{"app_id", Dyn(appId_)}});
  if (!sessionId_.empty()) input.set("session_id", Dyn(sessionId_));
  if (secure) {
    // Only the component and its parameters are encrypted; the application id and session id stay
    // readable beside them.
    input.set("call", Dyn::record({{"secure", Dyn(encrypt(Json::stringify(callRecord)))}}));
  } else {
    input.set("call", callRecord);
  }
  return Json::stringify(input);
}

void NGCore::call(const std::string& component, const Dyn& parameters, ReplyHandler handler, bool secure) {
  if (!get_canConnect()) return;
  // The address is read once, at the first call sent; a later change does not reach this client.
  if (!gateway_) gateway_ = std::make_unique<platform::services::NewgroundsGateway>(gatewayUrl());
  // The text is built now, so it carries the session id known at sending, not one that arrives
  // later.
  gateway_->post(buildInput(component, parameters, secure),
                 [this, component, handler = std::move(handler)](const platform::net::HttpReply& reply) {
                   onReply(component, reply, handler);
                 });
}

void NGCore::onReply(const std::string& component, const platform::net::HttpReply& reply, const ReplyHandler& handler) {
  if (!reply.ok) {
    trace("Newgrounds gateway unreachable (" + component + "): " + reply.error);
    return;
  }
  Dyn parsed;
  try {
    parsed = Json::parse(reply.body);
  } catch (const JsonError& e) {
    trace("Newgrounds gateway: unreadable reply to " + component + " (" + e.what() + ")");
    return;
  }
  if (!parsed.isKeyed()) {
    trace("Newgrounds gateway: unreadable reply to " + component + " (not an object)");
    return;
  }
  // Only an explicit false counts as a refusal; a reply without a boolean `success` goes on to the
  // handler.
  if (parsed["success"].isBool() && !parsed["success"].asBool()) {
    trace("Newgrounds gateway refused " + component + ": " + parsed["error"]["message"].toString());
    return;
  }
  if (component == "App.startSession" || component == "App.checkSession") {
    Dyn id = parsed["result"]["data"]["session"]["id"];
    // Stored before the handler runs, so calls made from it already carry the new id. A reply
    // without a text id keeps the old one.
    if (id.isString()) sessionId_ = id.asString();
  }
  if (handler) handler(parsed);
}

std::string NGCore::gatewayUrl() {
#if VARNEL_TEST_HOOKS
  {
    // The lock is held while the address is copied out, so a concurrent `setTestGatewayUrl` cannot
    // change it midway.
    std::lock_guard<std::mutex> g(gOverrideLock);
    if (!gTestGatewayUrl.empty()) return gTestGatewayUrl;
  }
#endif
  return settings::NEWGROUNDS_GATEWAY_URL;
}

#if VARNEL_TEST_HOOKS
void NGCore::setTestGatewayUrl(const std::string& url) {
  std::lock_guard<std::mutex> g(gOverrideLock);
  gTestGatewayUrl = url;
}
VARNEL_RESET_STATICS([] { NGCore::setTestGatewayUrl(""); });
#endif

}  // namespace quorant
