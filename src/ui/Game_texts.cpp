// The world screen's text formatters: remaining effect time and word wrapping for the message
// overlay.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/Text.hpp"

namespace varnel {

// A remaining time as minutes and two-digit seconds, "0:05", "1:05", "60:00": no hours.
// Meant for 0 seconds or more; below that the remainders keep their sign (-65 gives "-1:0-5").
std::string Game::secondsToString(int32_t seconds) {
  const int32_t rest = seconds % 60;
  return quorant::cat(seconds / 60, ":", rest < 10 ? "0" : "", rest);
}

// The text broken into lines ("\n") no wider than `width` font pixels, measured as the sum of
// the glyph advances (a character the font cannot draw adds nothing). The text's own lines end
// with "\r"; an empty one yields no line. A line breaks before the last run of spaces that
// lets it fit, dropping one space, or else one character before the first that does not fit;
// every line holds at least one character, however narrow the width. With `maxLines` above 0
// no more lines than that are made.
std::string Game::wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width, int32_t maxLines) {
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

}  // namespace varnel
