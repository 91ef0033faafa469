#include "quorant/Web.hpp"

#include "platform/System.hpp"
#include "platform/net/Http.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {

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

}  // namespace

void Web::send(const std::string& url, bool post, const Dyn& variables, DataHandler onData, ErrorHandler onError) {
  platform::net::HttpRequest request;
  request.url = url;
  request.post = post;
  if (variables.isKeyed()) {
    variables.fields().forEach([&](const std::string& key, const Dyn& value) {
      request.form.emplace_back(key, value.isString() ? value.asString() : value.toString());
    });
  }
  platform::net::HttpReply reply = platform::net::Http::perform(request);
  if (reply.ok) {
    if (onData) onData(reply.body);
  } else if (onError) {
    onError(reply.error);
  }
}

Dyn Web::parseVariables(std::string_view text) {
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
      map.set(urlDecode(piece), Dyn(""));
    } else {
      map.set(urlDecode(piece.substr(0, eq)), Dyn(urlDecode(piece.substr(eq + 1))));
    }
  }
  return map;
}

bool Web::isOpenable(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void Web::open(const std::string& url) {
  if (!isOpenable(url)) {
    trace("Not opening a link that is not http or https: " + printable(url));
    return;
  }
  if (opener()) {
    opener()(url);
  } else if (!platform::System::openURL(url)) {
    trace("The browser could not be started for " + printable(url));
  }
}

void Web::set_opener(Opener o) { opener() = std::move(o); }

void Web::reset() { opener() = nullptr; }

}  // namespace quorant
