// The system clipboard's text.
//
// The text comes back as the system holds it: another program may have put bytes there that are
// not UTF-8, so callers that match or lay it out make it valid first.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Clipboard {
 public:
  // The clipboard's text; none when it holds no text. The system reports an empty text as no
  // text, so "" never comes back from here.
  static std::optional<std::string> get_text();
  // False when the system refused it.
  static bool set_text(const std::string& text);

  // For tests: the clipboard becomes a text kept in this process, holding none to begin with,
  // with the system's rules (an empty text reads back as none); false returns to the system's.
  static void useMemory(bool on);
};

}  // namespace platform
