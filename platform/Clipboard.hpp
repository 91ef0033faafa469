// The system clipboard's text.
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
};

}  // namespace platform
