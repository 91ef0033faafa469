/*
 * Reads and writes clipboard text through SDL or, after useMemory(true), in a string held here;
 * both ways report an empty text as none.
 */
#include "platform/Clipboard.hpp"

#include <SDL2/SDL.h>

#include "platform/StaticReset.hpp"

namespace platform {

namespace clipboard_detail {
bool inMemory = false;
std::string memoryText;
}  // namespace clipboard_detail

std::optional<std::string> Clipboard::get_text() {
  using namespace clipboard_detail;
  if (inMemory) {
    if (memoryText.empty()) return std::nullopt;
    return memoryText;
  }
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out(text);
  // SDL allocates the text it hands out, so it is released here once copied.
  SDL_free(text);
  if (out.empty()) return std::nullopt;
  return out;
}

bool Clipboard::set_text(const std::string& text) {
  using namespace clipboard_detail;
  if (inMemory) {
    memoryText = text;
    return true;
  }
  return SDL_SetClipboardText(text.c_str()) == 0;
}

// Switching either way drops the stored text, so each test starts empty.
void Clipboard::useMemory(bool on) {
  clipboard_detail::inMemory = on;
  clipboard_detail::memoryText.clear();
}
// Back to the system's clipboard, as at start-up.
VARNEL_RESET_STATICS([] { Clipboard::useMemory(false); });

}  // namespace platform
