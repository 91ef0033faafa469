// Web requests with form variables, replies made of key=value pairs, and opening links.
#pragma once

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

  // Sends one request and hands the reply body to `onData`, or the failure to `onError`
  // ("Http Error #" + status for a status outside 200 to 399); exactly one of them is called
  // (a null one stays silent). `variables`: a string map or record whose entries are sent as
  // form fields in their order (values as their text), or null. POST sends them as the body,
  // GET in the query. Blocks the calling thread until the reply, at most the client's time-out
  // (connect 5 s, whole request 10 s); a time-out is reported like any failure.
  static void send(const std::string& url, bool post = true, const Dyn& variables = Dyn(), DataHandler onData = nullptr,
                   ErrorHandler onError = nullptr);

  // "a=1&b=x+y" to a string map {a: "1", b: "x y"}: pieces split at "&", empty ones skipped, the
  // key before the first "=", both URL-decoded; a later key replaces an earlier one.
  static Dyn parseVariables(std::string_view text);

  // Hands an http or https address to the system's browser. Other schemes (servers supply some
  // of these addresses) are refused with a line.
  static void open(const std::string& url);
  // Whether `open` would pass the address on.
  static bool isOpenable(std::string_view url);

  // Where `open` sends addresses (null: the system's browser).
  static void set_opener(Opener opener);
  static void reset();
};

}  // namespace quorant
