// A blocking HTTP/1.1 client over libcurl, for http and https addresses only.
//
// Every request has a connect time-out and a whole-request time-out, so a silent server never
// holds the caller for ever, and a cap on the reply body, so a server cannot fill the memory.
// Peers are verified against the system's certificate store; there is no way to turn
// verification off. Redirects are followed (at most five) only where they keep the request as
// safe as it was: never from https to http, and a body that a 307 or 308 would send again only
// to the same host and port.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string url;
  // POST sends the form as the body ("application/x-www-form-urlencoded"); GET appends it to
  // the address as its query.
  bool post = true;
  HttpForm form;
  // When set and raised by another thread, the request stops soon and fails with "Cancelled".
  const std::atomic<bool>* cancel = nullptr;
  // A reply body longer than this ends the transfer with an error; larger downloads raise it.
  static constexpr size_t DEFAULT_MAX_BODY_BYTES = size_t{4} << 20;
  size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
};

struct HttpReply {
  // True for a reply with a status from 200 to 399.
  bool ok = false;
  // The reply's status, 0 when none arrived.
  int32_t status = 0;
  std::string body;
  // Why the request failed: "Http Error #" + status for a status outside 200 to 399, otherwise
  // the transport's description (no connection, time-out, certificate refused ...).
  std::string error;
};

class Http {
 public:
  static constexpr int64_t CONNECT_TIMEOUT_MILLIS = 5000;
  static constexpr int64_t REQUEST_TIMEOUT_MILLIS = 10000;
  static constexpr int MAX_REDIRECTS = 5;

  // Runs the request to its end on the calling thread. Any thread may call it; it raises
  // nothing (a failure of its own, memory included, is an error reply).
  static HttpReply perform(const HttpRequest& request);

  // Percent-encoding of everything but letters, digits and "-._~".
  static std::string urlEncode(std::string_view text);
  // name=value pairs, both encoded, joined by "&".
  static std::string encodeForm(const HttpForm& form);
  // The address with the query added after "?", or after "&" when it has a query already.
  static std::string appendQuery(const std::string& url, const std::string& query);

#if VARNEL_TEST_HOOKS
  // Test builds only: trust this certificate authority (a PEM file) in place of the system's
  // store, and use shorter time-outs. Verification itself stays on. Empty/0 restores the default.
  static void setTestTrust(const std::string& caFile);
  static void setTestTimeouts(int64_t connectMillis, int64_t requestMillis);
  static void resetTestOverrides();
#endif
};

}  // namespace platform::net
