#include "platform/net/Http.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform::net {

namespace {

// How often a waiting request looks at its cancel flag.
constexpr int POLL_MILLIS = 50;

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

Overrides& overrides() {
  static Overrides o;
  return o;
}
#endif

size_t appendBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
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

bool cancelled(const HttpRequest& r) { return r.cancel && r.cancel->load(std::memory_order_relaxed); }

}  // namespace

std::string Http::urlEncode(std::string_view text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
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
    if (!out.empty()) out.push_back('&');
    out += urlEncode(name);
    out.push_back('=');
    out += urlEncode(value);
  }
  return out;
}

std::string Http::appendQuery(const std::string& url, const std::string& query) {
  if (query.empty()) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

HttpReply Http::perform(const HttpRequest& request) {
  initOnce();
  HttpReply reply;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    reply.error = "The HTTP client could not start";
    return reply;
  }
  CURL* c = easy.get();

  int64_t connectMillis = CONNECT_TIMEOUT_MILLIS;
  int64_t requestMillis = REQUEST_TIMEOUT_MILLIS;
  std::string caFile;
#if VARNEL_TEST_HOOKS
  {
    Overrides& o = overrides();
    std::lock_guard<std::mutex> g(o.lock);
    if (o.connectMillis > 0) connectMillis = o.connectMillis;
    if (o.requestMillis > 0) requestMillis = o.requestMillis;
    caFile = o.caFile;
  }
#endif

  std::string form = encodeForm(request.form);
  std::string url = request.post ? request.url : appendQuery(request.url, form);
  char errors[CURL_ERROR_SIZE] = {0};
  std::unique_ptr<curl_slist, ListDeleter> headers;
  // No "Expect: 100-continue" round trip before larger bodies.
  headers.reset(curl_slist_append(headers.release(), "Expect:"));

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMillis));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(requestMillis));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
  if (request.post) {
    headers.reset(curl_slist_append(headers.release(), "Content-Type: application/x-www-form-urlencoded"));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  // The multi interface lets a waiting request notice its cancel flag.
  curl_multi_add_handle(multi.get(), c);
  int running = 1;
  bool stopped = false;
  while (running > 0) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    if (cancelled(request)) {
      stopped = true;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLIS, nullptr);
  }
  CURLcode result = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) result = msg->data.result;
  }
  curl_multi_remove_handle(multi.get(), c);

  if (stopped) {
    reply.body.clear();
    reply.error = "Cancelled";
    return reply;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int32_t>(status);
  if (result == CURLE_OK) {
    reply.ok = status >= 200 && status <= 399;
    if (!reply.ok) {
      reply.body.clear();
      reply.error = "Http Error #" + std::to_string(status);
    }
    return reply;
  }
  reply.body.clear();
  reply.error = errors[0] ? std::string(errors) : std::string(curl_easy_strerror(result));
  return reply;
}

#if VARNEL_TEST_HOOKS
void Http::setTestTrust(const std::string& caFile) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> g(o.lock);
  o.caFile = caFile;
}

void Http::setTestTimeouts(int64_t connectMillis, int64_t requestMillis) {
  Overrides& o = overrides();
  std::lock_guard<std::mutex> g(o.lock);
  o.connectMillis = connectMillis;
  o.requestMillis = requestMillis;
}

void Http::resetTestOverrides() {
  setTestTrust("");
  setTestTimeouts(0, 0);
}
#endif

}  // namespace platform::net
