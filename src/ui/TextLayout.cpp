// Text layout of the interface: remaining times and word wrapping.
#include "ui/TextLayout.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/BitmapFont.hpp"
#include "quorant/Text.hpp"

namespace varnel::text_layout {

std::string secondsToString(int32_t seconds) {
  const int32_t rest = seconds % 60;
  return quorant::cat(seconds / 60, ":", rest < 10 ? "0" : "", rest);
}

std::string wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width, int32_t maxLines) {
  const std::vector<char32_t> chars = quorant::utf8Codepoints(text);
  auto advance = [&font](char32_t c) {
    const auto* glyph = font.glyphOf(c);
    return glyph ? glyph->backOffset : 0;
  };
  std::string out;
  bool wroteLine = false;
  int32_t lineCount = 0;

  const size_t total = chars.size();
  size_t paragraphStart = 0;
  while (true) {
    size_t paragraphEnd = paragraphStart;
    while (paragraphEnd < total && chars[paragraphEnd] != U'\r') ++paragraphEnd;
    const char32_t* p = chars.data() + paragraphStart;
    const int32_t length = static_cast<int32_t>(paragraphEnd - paragraphStart);
    int32_t e = 0;
    while (e < length) {
      // The last character that fits is the one before the first whose sum reaches the width.
      int32_t k = length;
      int64_t sum = 0;
      for (int32_t j = e; j < length; ++j) {
        sum += advance(p[j]);
        if (sum >= width) {
          k = j - 1;
          break;
        }
      }
      int32_t n = k - e;
      bool atSpace = false;
      if (k < length && n > 1) {
        // Back from the end of the line to the first run of spaces, if any, and end the line just
        // before it. The first two characters never count, so a line never comes out empty.
        int32_t firstOfRun = -1;
        for (int32_t m = n; m >= 2; --m) {
          if (p[e + m] == U' ') {
            firstOfRun = m;
          } else if (firstOfRun >= 0) {
            break;
          }
        }
        if (firstOfRun >= 0) {
          n = firstOfRun;
          atSpace = true;
        }
      }
      // A width narrower than two characters would make no progress: one character a line.
      n = std::max(n, 1);
      if (wroteLine) out += '\n';
      for (int32_t i = e; i < e + n; ++i) quorant::utf8Append(out, p[i]);
      wroteLine = true;
      ++lineCount;
      if (maxLines > 0 && lineCount >= maxLines) return out;
      // One space of the run goes; any others start the next line.
      e += n + (atSpace ? 1 : 0);
    }
    if (paragraphEnd == total) break;
    paragraphStart = paragraphEnd + 1;
  }
  return out;
}

}  // namespace varnel::text_layout
