#include "quorant/Web.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/MainThread.hpp"
#include "platform/System.hpp"
#include "platform/net/Http.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace web_detail {

Web::Opener& opener() {
  static Web::Opener o;
  return o;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as a line may show it: control characters hidden, at most 200 bytes.
std::string printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  if (url.size() > 200) out += "...";
  return out;
}

// One request on its way. The worker thread, the completion it posts and the list of requests
// in flight share it.
struct Flight {
  std::atomic<bool> cancel{false};
  std::thread worker;
  // Main thread only: set when the request was cancelled; its completion then calls nothing.
  bool abandoned = false;
};

// Main thread only. Never destroyed: a completion may still be queued when statics go.
std::vector<std::shared_ptr<Flight>>& inFlight() {
  static auto* flights = new std::vector<std::shared_ptr<Flight>>();
  return *flights;
}

// Main thread: the worker has posted its completion and is ending; it leaves the list.
void land(const std::shared_ptr<Flight>& flight) {
  if (flight->worker.joinable()) flight->worker.join();
  auto& flights = inFlight();
  flights.erase(std::remove(flights.begin(), flights.end(), flight), flights.end());
}

}  // namespace web_detail

void Web::send(const std::string& url, bool post, const Dyn& variables, DataHandler onData, ErrorHandler onError) {
  using platform::net::HttpReply;
  platform::net::HttpRequest request;
  request.url = url;
  request.post = post;
  if (variables.isKeyed()) {
    variables.fields().forEach([&](const std::string& key, const Dyn& value) {
      request.form.emplace_back(key, value.isString() ? value.asString() : value.toString());
    });
  }
  auto flight = std::make_shared<web_detail::Flight>();
  request.cancel = &flight->cancel;
  // Runs on the main thread with the outcome; the handlers are destroyed there too.
  auto deliver = [flight, onData = std::move(onData), onError = std::move(onError)](const HttpReply& reply) {
    web_detail::land(flight);
    if (flight->abandoned) return;
    if (reply.ok) {
      if (onData) onData(reply.body);
    } else if (onError) {
      onError(reply.error);
    }
  };
  platform::MainThread::expect();
  web_detail::inFlight().push_back(flight);
  auto completion = std::make_shared<decltype(deliver)>(std::move(deliver));
  try {
    flight->worker = std::thread([request = std::move(request), completion]() mutable {
      // perform raises nothing: every failure is a reply.
      auto reply = std::make_shared<HttpReply>(platform::net::Http::perform(request));
      platform::MainThread::post([completion = std::move(completion), reply] { (*completion)(*reply); });
    });
  } catch (const std::system_error& e) {
    HttpReply failed;
    failed.error = std::string("The request could not start: ") + e.what();
    platform::MainThread::post([completion, failed] { (*completion)(failed); });
  }
}

Dyn Web::parseVariables(std::string_view text) {
  // Replies come from servers: a decoded byte that starts no character becomes U+FFFD.
  auto decode = [](std::string_view piece) { return utf8MakeValid(urlDecode(piece)); };
  Dyn map = Dyn::map();
  size_t start = 0;
  while (start <= text.size()) {
    size_t amp = text.find('&', start);
    if (amp == std::string_view::npos) amp = text.size();
    std::string_view piece = text.substr(start, amp - start);
    start = amp + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    if (eq == std::string_view::npos) {
      map.set(decode(piece), Dyn(""));
    } else {
      map.set(decode(piece.substr(0, eq)), Dyn(decode(piece.substr(eq + 1))));
    }
  }
  return map;
}

std::string Web::urlEncode(std::string_view text) { return platform::net::Http::urlEncode(text); }

bool Web::isOpenable(std::string_view url) {
  return web_detail::startsWithNoCase(url, "http://") || web_detail::startsWithNoCase(url, "https://");
}

void Web::open(const std::string& url) {
  if (!isOpenable(url)) {
    trace("Not opening a link that is not http or https: " + web_detail::printable(url));
    return;
  }
  if (web_detail::opener()) {
    web_detail::opener()(url);
  } else if (!platform::System::openURL(url)) {
    trace("The browser could not be started for " + web_detail::printable(url));
  }
}

void Web::cancelAll() {
  // Every worker is told first, so that they all stop within one poll of the client.
  std::vector<std::shared_ptr<web_detail::Flight>> flights = web_detail::inFlight();
  for (const auto& f : flights) {
    f->abandoned = true;
    f->cancel = true;
  }
  for (const auto& f : flights) web_detail::land(f);
}

int32_t Web::pending() { return static_cast<int32_t>(web_detail::inFlight().size()); }

void Web::set_opener(Opener o) { web_detail::opener() = std::move(o); }

void Web::reset() {
  cancelAll();
  web_detail::opener() = nullptr;
}
VARNEL_RESET_STATICS(Web::reset);

}  // namespace quorant
