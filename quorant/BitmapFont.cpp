#include "quorant/BitmapFont.hpp"

#include "quorant/Text.hpp"

namespace quorant {

std::string BitmapFont::cleanText(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t c = utf8Next(text, pos);
    std::string_view ch = text.substr(start, pos - start);
    if (c == U'\n' || c == U'\r' || glyphs.find(ch) != glyphs.end()) out.append(ch);
  }
  return out;
}

}  // namespace quorant
