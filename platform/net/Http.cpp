/*
 * Performs a GET or a form POST through libcurl, blocking the caller until there is a reply or a
 * failure described in text. One deadline, fixed at the start, covers the whole chain of
 * redirects. Each hop is a separate exchange with new handles, and its target is checked before
 * the next hop begins. A waiting hop wakes regularly to look at the request's cancel flag. Test
 * builds add shared overrides behind a mutex, copied once as a request starts.
 */
#include "platform/net/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>

#include "platform/StaticReset.hpp"

namespace platform::net {

namespace http_detail {

// How often a waiting request looks at its cancel flag.
constexpr int POLL_MILLIS = 50;

// libcurl's global setup has to come before its other calls. Requests that start together on
// several threads wait here until the single setup is done.
void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

#if VARNEL_TEST_HOOKS
struct Overrides {
  std::mutex lock;
  std::string caFile;
  int64_t connectMillis = 0;
  int64_t requestMillis = 0;
};

// A local static is built on first use, so other static initialisers may call this in any order.
Overrides& overrides() {
  static Overrides o;
  return o;
}
#endif

// Where one transfer's body goes. The callback runs inside libcurl's C frames: nothing may be
// thrown through them, so a failure is recorded and the transfer stopped by returning 0.
struct BodySink {
  std::string* body;
  size_t limit;
  bool tooLarge = false;
  bool outOfMemory = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* out) {
  auto* sink = static_cast<BodySink*>(out);
  size_t n = size * count;
  // Compares with the room left instead of adding n to the size, which could overflow; the min
  // keeps the subtraction from wrapping below zero. With a limit of 10 and 8 bytes held, a block
  // of 2 is stored and a block of 3 stops the transfer.
  if (n > sink->limit - std::min(sink->limit, sink->body->size())) {
    sink->tooLarge = true;
    return 0;
  }
  try {
    sink->body->append(data, n);
  } catch (...) {
    sink->outOfMemory = true;
    return 0;
  }
  return n;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlFree {
  void operator()(char* p) const { curl_free(p); }
};

// The scheme, host and port of an address (the port filled in from the scheme), lower case.
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
};

// Lowers ASCII letters only, so comparing origins does not depend on the locale. False means the
// address could not be parsed or lacks one of the three parts; `out` may then be partly filled.
bool originOf(const std::string& url, Origin& out) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  auto part = [&](CURLUPart which, unsigned flags, std::string& into) {
    char* text = nullptr;
    if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK || !text) return false;
    // libcurl allocated the text; taking ownership before the copy frees it even when the
    // assignment throws.
    std::unique_ptr<char, CurlFree> owned(text);
    into = text;
    for (char& c : into)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return true;
  };
  return part(CURLUPART_SCHEME, 0, out.scheme) && part(CURLUPART_HOST, 0, out.host) &&
         part(CURLUPART_PORT, CURLU_DEFAULT_PORT, out.port);
}

// Why a redirect from `from` to `to` must not be followed, or "" when it may. `withBody`: the
// next request would send the body again.
std::string refuseRedirect(const std::string& from, const std::string& to, bool withBody) {
  Origin a, b;
  if (!originOf(from, a) || !originOf(to, b)) return "Refused a redirect to an address that cannot be read";
  if (b.scheme != "http" && b.scheme != "https") return "Refused a redirect to an address that is not http or https";
  if (a.scheme == "https" && b.scheme != "https") return "Refused a redirect from https to http";
  // Ports count as well as hosts, so a body is not resent from port 80 to port 443 of the same
  // host. Without a body, a change of host is allowed.
  if (withBody && (a.host != b.host || a.port != b.port))
    return "Refused a redirect that would send the request body to another host";
  return "";
}

// The steady clock ignores changes to the system time, so a deadline built on it neither jumps nor
// stalls.
int64_t nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A null flag means the request cannot be cancelled. Relaxed order is enough because no other data
// is read on the strength of the flag.
bool cancelled(const HttpRequest& r) { return r.cancel && r.cancel->load(std::memory_order_relaxed); }

}  // namespace http_detail

std::string Http::urlEncode(std::string_view text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Works on bytes, so a multi-byte UTF-8 character becomes several escapes. The unsigned type
  // keeps c >> 4 within 0 to 15: byte 0xC3 gives 12 and 3, written %C3. A space becomes %20, not a
  // plus sign.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 15]);
    }
  }
  return out;
}

std::string Http::encodeForm(const HttpForm& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    // After the first pair `out` holds at least its '=', so even an empty name and value are
    // followed by a separator.
    if (!out.empty()) out.push_back('&');
    out += urlEncode(name);
    out.push_back('=');
    out += urlEncode(value);
  }
  return out;
}

// "/a" with "x=1" gives "/a?x=1", while "/a?y=2" gives "/a?y=2&x=1". The query must be encoded
// already.
std::string Http::appendQuery(const std::string& url, const std::string& query) {
  if (query.empty()) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

namespace http_detail {

struct Limits {
  int64_t connectMillis = Http::CONNECT_TIMEOUT_MILLIS;
  int64_t requestMillis = Http::REQUEST_TIMEOUT_MILLIS;
  std::string caFile;
};

// One exchange: one request, one reply, no redirect followed.
struct Exchange {
  // Starts as a failure, so an exchange that ends without a completion message is not taken for a
  // success.
  CURLcode result = CURLE_FAILED_INIT;
  bool cancelled = false;
  bool tooLarge = false;
  bool outOfMemory = false;
  long status = 0;
  std::string redirectUrl;  // the reply's Location, made absolute; "" when none
  std::string body;
  std::string error;  // the transport's words when result is not CURLE_OK
};

// A null `postBody` makes a GET; an empty string still makes a POST with an empty body. The result
// carries flags for the stops made on this side, so the caller can name the real cause.
Exchange exchange(const std::string& url, const std::string* postBody, const HttpRequest& request, const Limits& limits,
                  int64_t remainingMillis) {
  Exchange x;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    x.error = "The HTTP client could not start";
    return x;
  }
  CURL* c = easy.get();
  char errors[CURL_ERROR_SIZE] = {0};
  std::unique_ptr<curl_slist, ListDeleter> headers;
  // No "Expect: 100-continue" round trip before larger bodies.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));
  BodySink sink{&x.body, request.maxBodyBytes};

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by perform, which checks each one first.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Connecting may not outlast the whole request: a connect limit of 10000 with 4000 left gives
  // 4000.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(limits.connectMillis, remainingMillis)));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(remainingMillis));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate's name match the host, in addition to the chain check
  // above.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
    // Clearing the directory leaves the given file as the certificate source instead of adding to
    // the default directory.
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // A length the server announces above the cap ends the transfer before any of the body.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  if (postBody) {
    headers.reset(curl_slist_append(headers.release(), "Content-Type: application/x-www-form-urlencoded"));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    // libcurl keeps this pointer without copying, so the caller's string must stay unchanged until
    // the transfer ends. The explicit size above saves it from measuring the text.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->c_str());
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  // The multi interface lets a waiting request notice its cancel flag.
  curl_multi_add_handle(multi.get(), c);
  int running = 1;
  while (running > 0) {
    // Leaving here on an error of the multi handle keeps `result` at its initial failure.
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    // Looked at after the transfer has advanced, so one that finishes in the same pass counts as
    // finished, not cancelled.
    if (cancelled(request)) {
      x.cancelled = true;
      break;
    }
    // Returns early on socket activity; otherwise the wait ends after POLL_MILLIS, which bounds
    // how long a cancel goes unnoticed here.
    curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLIS, nullptr);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
    // A transfer's own result arrives only in this message; curl_multi_perform reports just the
    // state of the multi handle.
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) x.result = msg->data.result;
  }
  curl_multi_remove_handle(multi.get(), c);

  // The cap can be hit in two ways: by the announced length, which libcurl rejects, or by bytes
  // counted in appendBody when no length was given.
  x.tooLarge = sink.tooLarge || x.result == CURLE_FILESIZE_EXCEEDED;
  x.outOfMemory = sink.outOfMemory;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &x.status);
  char* location = nullptr;
  // The text belongs to the easy handle and must be copied before the handle is cleaned up.
  if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) x.redirectUrl = location;
  // The buffer stays empty when libcurl has no details to add; the general text for the code is
  // used then.
  if (x.result != CURLE_OK) x.error = errors[0] ? std::string(errors) : std::string(curl_easy_strerror(x.result));
  return x;
}

HttpReply failure(std::string error, int32_t status = 0) {
  HttpReply reply;
  reply.status = status;
  reply.error = std::move(error);
  return reply;
}

HttpReply performOrThrow(const HttpRequest& request) {
  initOnce();
  Limits limits;
#if VARNEL_TEST_HOOKS
  {
    Overrides& o = overrides();
    // Held only while copying, so the network work runs without the lock and a later override does
    // not alter this request.
    std::lock_guard<std::mutex> g(o.lock);
    if (o.connectMillis > 0) limits.connectMillis = o.connectMillis;
    if (o.requestMillis > 0) limits.requestMillis = o.requestMillis;
    limits.caFile = o.caFile;
  }
#endif
  const int64_t deadline = nowMillis() + limits.requestMillis;
  std::string form = Http::encodeForm(request.form);
  // The form travels in the address for a GET and in the body for a POST. It is added to the first
  // address only; redirect targets are used as the server gave them.
  std::string url = request.post ? request.url : Http::appendQuery(request.url, form);
  bool post = request.post;
  for (int redirects = 0;; ++redirects) {
    // Each hop gets what the earlier ones left: with 30000 in total and 12000 spent, the next may
    // take 18000.
    int64_t remaining = deadline - nowMillis();
    if (remaining <= 0) return failure("Timeout was reached");
    Exchange x = exchange(url, post ? &form : nullptr, request, limits, remaining);
    if (x.cancelled) return failure("Cancelled");
    // These flags are tested before `result`, because stopping the body also makes libcurl report
    // a write error, which would hide the cause.
    if (x.outOfMemory) return failure("Not enough memory for the reply");
    if (x.tooLarge) return failure("The reply is larger than " + std::to_string(request.maxBodyBytes) + " bytes");
    if (x.result != CURLE_OK) return failure(x.error, static_cast<int32_t>(x.status));
    int32_t status = static_cast<int32_t>(x.status);
    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (redirect && !x.redirectUrl.empty()) {
      // `redirects` counts those already followed, so a limit of N allows N + 1 requests.
      if (redirects >= Http::MAX_REDIRECTS) return failure("Too many redirects", status);
      // 307 and 308 repeat the request as it was; the others continue with a GET, as browsers do.
      bool keepsBody = post && (status == 307 || status == 308);
      // Compares with the address of this hop, not the first one, so every step of a chain is
      // judged by itself.
      std::string refused = refuseRedirect(url, x.redirectUrl, keepsBody);
      if (!refused.empty()) return failure(refused, status);
      // Once a hop has turned into a GET it stays one, and the form is not sent again even if a
      // later reply is 307.
      post = keepsBody;
      url = x.redirectUrl;
      continue;
    }
    // A redirect that names no target has not delivered what was asked for: its body is the
    // server's note about moving, not the reply.
    if (status >= 300 && status <= 399 && x.redirectUrl.empty())
      return failure("A redirect without a Location (Http #" + std::to_string(status) + ")", status);
    HttpReply reply;
    reply.status = status;
    // A 3xx status that gets this far has a target but is not one of the five followed, such as
    // 300; it counts as a success with its body.
    reply.ok = status >= 200 && status <= 399;
    if (reply.ok)
      reply.body = std::move(x.body);
    else
      reply.error = "Http Error #" + std::to_string(status);
    return reply;
  }
}

}  // namespace http_detail

HttpReply Http::perform(const HttpRequest& request) {
  try {
    return http_detail::performOrThrow(request);
  } catch (const std::bad_alloc&) {
    return http_detail::failure("Not enough memory for the request");
  } catch (const std::exception& e) {
    return http_detail::failure(e.what());
  }
}

#if VARNEL_TEST_HOOKS
void Http::setTestTrust(const std::string& caFile) {
  http_detail::Overrides& o = http_detail::overrides();
  std::lock_guard<std::mutex> g(o.lock);
  o.caFile = caFile;
}

// Values of 0 or less leave the normal limits in force, since performOrThrow takes only positive
// ones.
void Http::setTestTimeouts(int64_t connectMillis, int64_t requestMillis) {
  http_detail::Overrides& o = http_detail::overrides();
  std::lock_guard<std::mutex> g(o.lock);
  o.connectMillis = connectMillis;
  o.requestMillis = requestMillis;
}

void Http::resetTestOverrides() {
  setTestTrust("");
  setTestTimeouts(0, 0);
}
VARNEL_RESET_STATICS(Http::resetTestOverrides);

#endif

}  // namespace platform::net
