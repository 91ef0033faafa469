// The system clipboard's text, for the game: the engine's front over the platform's clipboard.
#pragma once

#include <optional>
#include <string>

namespace quorant {

class Clipboard {
 public:
  // The clipboard's text; none when it holds no text (an empty text reads back as none).
  static std::optional<std::string> get_text();
  // False when the system refused it.
  static bool set_text(const std::string& text);
};

}  // namespace quorant
