#include "platform/Clipboard.hpp"

#include <SDL2/SDL.h>

namespace platform {

std::optional<std::string> Clipboard::get_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out(text);
  SDL_free(text);
  if (out.empty()) return std::nullopt;
  return out;
}

bool Clipboard::set_text(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace platform
