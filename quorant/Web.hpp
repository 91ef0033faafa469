// Web requests with form variables, replies made of key=value pairs, and opening links.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace quorant {

class Web {
 public:
  using DataHandler = std::function<void(const std::string& data)>;
  using ErrorHandler = std::function<void(const std::string& error)>;
  using Opener = std::function<bool(const std::string& url)>;

  // Main thread. Sends one request and hands the reply body to `onData`, or the failure to
  // `onError` ("Http Error #" + status for a status outside 200 to 399); exactly one of them is
  // called (a null one stays silent). `variables`: a string map or record whose entries are sent
  // as form fields in their order (values as their text), or null. POST sends them as the body,
  // GET in the query.
  // Returns at once: the request runs on a thread of its own, and the handler runs later on the
  // main thread, between frames (platform::MainThread), never inside `send`. A request takes at
  // most the client's time-out (connect 5 s, whole request 10 s), and a reply body at most
  // HttpRequest::DEFAULT_MAX_BODY_BYTES; both failures are reported like any other.
  static void send(const std::string& url, bool post = true, const Dyn& variables = Dyn(), DataHandler onData = nullptr,
                   ErrorHandler onError = nullptr);

  // "a=1&b=x+y" to a string map {a: "1", b: "x y"}: pieces split at "&", empty ones skipped, the
  // key before the first "=", both URL-decoded; a later key replaces an earlier one. Decoded
  // bytes that are not UTF-8 become U+FFFD.
  static Dyn parseVariables(std::string_view text);

  // Percent-encoding of one path segment or one query value: every byte but letters, digits and
  // "-._~" as "%" and two upper-case hexadecimal digits, so a "/", "?", "#" or "&" in outside
  // text (a skin id) stays inside its segment or value.
  static std::string urlEncode(std::string_view text);

  // Hands an http or https address to the system's browser. Other schemes (servers supply some
  // of these addresses) are refused with a line.
  static void open(const std::string& url);
  // Whether `open` would pass the address on.
  static bool isOpenable(std::string_view url);

  // Main thread. Stops every request still on its way; none of their handlers runs. The
  // application does this when it goes, so that no handler outlives what it refers to.
  static void cancelAll();
  // Requests sent whose handlers have not run (or been dropped) yet.
  static int32_t pending();

  // Where `open` sends addresses (null: the system's browser).
  static void set_opener(Opener opener);
  // Cancels every request (as cancelAll) and restores the system's browser.
  static void reset();
};

}  // namespace quorant
