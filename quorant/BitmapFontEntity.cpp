/*
 * Lays a text out as one textured quad per drawable character and answers caret questions from the
 * result. A change of text is decoded into chars_ and then goes through create, which finds the
 * line starts, places the quads and records two tables: charToQuad, the number of quads placed
 * before each character, and glyphAtQuad, the glyph of each quad. The position queries read the
 * quads back through these tables, with characterRectangle as the base for lines and points. The
 * tables, lines and quads must therefore come from the same create run as the current text.
 */
#include "quorant/BitmapFontEntity.hpp"

#include <algorithm>
#include <cmath>

#include "quorant/Image.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BasicFont.hpp"

namespace quorant {

namespace {

// Width and height of a glyph's quad: its cell less the last pixel column, and a hair shorter,
// so that neighbouring cells never bleed in.
constexpr double QUAD_WIDTH_TRIM = 1.01;
constexpr double QUAD_HEIGHT_TRIM = 0.01;
// Lies above the largest code point, so it equals no real character.
constexpr char32_t NO_CHARACTER = 0xFFFFFFFFu;
// What the decoder makes of bytes that are no character.
constexpr char32_t REPLACEMENT = 0xFFFD;

// ASCII only: an accented letter counts as a non-word character.
bool isWordChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// The font's sheet as the pool's texture; none while the font has no image.
Ref<Image> sheetOf(const Ref<BitmapFont>& font) { return font ? font->image : Ref<Image>(); }

}  // namespace

BitmapFontEntity::BitmapFontEntity(Ref<BitmapFont> f, std::optional<std::string> t, Color color,
                                   std::optional<TextAlignment> alignment)
    : QuadPoolEntity(sheetOf(f), shader::BlendMode::NORMAL, shader::BasicFont::getShader()) {
  useColorUniforms = true;
  set_mask(std::nullopt);
  // Moved only now, because the base class initialiser above still reads the sheet from f.
  font = std::move(f);
  text = t ? std::move(*t) : std::string();
  // The layout works on chars_, not on text, so the decoding has to precede create; so does the
  // choice of alignment.
  setChars();
  setColor(color);
  textAlignment = alignment.value_or(TextAlignment::LEFT);
  create();
  isTransparent = true;
}

// Character indexes throughout refer to this decoded copy, so it must follow each change of text.
void BitmapFontEntity::setChars() { chars_ = utf8Codepoints(text); }

// --- layout ---

void BitmapFontEntity::recalculateLines() {
  // Each entry is the index of a line's first character; the first line starts at 0.
  lines.assign(1, 0);
  // A password shows the same sign for its breaks, so it stays on one line.
  if (isPassword_) return;
  const int32_t n = length();
  // Without wrapping only breaks start a line: "ab\ncd" gives the starts 0 and 3.
  if (maxLineWidth <= 0) {
    for (int32_t i = 0; i < n; ++i) {
      if (isBreak(chars_[static_cast<size_t>(i)])) lines.push_back(i + 1);
    }
    // The text after the last break always makes a line of its own, empty or not.
    return;
  }
  auto advanceOf = [this](int32_t i) {
    const pieces::BitmapFontGlyph* g = font ? font->glyphOf(chars_[static_cast<size_t>(i)]) : nullptr;
    // A character without a glyph takes no room.
    return g ? g->backOffset : 0;
  };
  int32_t paragraphStart = 0;
  while (paragraphStart < n) {
    // The paragraph runs to its line break, the break included.
    int32_t paragraphEnd = paragraphStart;
    while (paragraphEnd < n && !isBreak(chars_[static_cast<size_t>(paragraphEnd)])) ++paragraphEnd;
    if (paragraphEnd < n) ++paragraphEnd;
    int32_t lineStart = paragraphStart;
    while (lineStart < paragraphEnd) {
      int32_t sum = 0;
      int32_t k = 0;
      bool full = false;
      while (lineStart + k < paragraphEnd) {
        const int32_t advance = advanceOf(lineStart + k);
        // At least one character goes on each line, even one wider than the limit; otherwise
        // lineStart would never advance.
        if (k >= 1 && sum + advance > maxLineWidth) {
          full = true;
          break;
        }
        sum += advance;
        ++k;
      }
      int32_t lineLength = k;
      if (full && k >= 2) {
        bool passedWord = false;
        for (int32_t offset = k; offset >= 2; --offset) {
          if (chars_[static_cast<size_t>(lineStart + offset)] != U' ') {
            passedWord = true;
          } else if (passedWord) {
            lineLength = offset + 1;
            break;
          }
        }
      }
      lineStart += lineLength;
      lines.push_back(lineStart);
    }
    paragraphStart = paragraphEnd;
  }
  // The last start pushed is the end of the text, where no line begins. An empty text has pushed
  // none, so this leaves lines empty.
  lines.pop_back();
}

// Rebuilds the layout. With a start index it tries to keep the quads before that character, which
// is valid only if the characters before it are unchanged.
void BitmapFontEntity::create(std::optional<int32_t> startIndex) {
  // Under word wrap an edit can move earlier line ends, so the start index is ignored there.
  const int32_t s = maxLineWidth < 0 ? startIndex.value_or(0) : 0;
  recalculateLines();
  const int32_t n = length();
  const int32_t cellWidth = font ? font->width : 0;
  const int32_t cellHeight = font ? font->height : 0;

  int32_t c = 0;
  int32_t pen = 0;
  bool partial = false;
  // Only a single left-aligned line can be continued: a centred one shifts as a whole when its
  // width changes.
  if (s >= 2 && textAlignment == TextAlignment::LEFT && lines.size() <= 1) {
    // Goes back to at least two characters before the new end. Appending "d" to "abc" passes 3,
    // but c becomes min(3, 4 - 2) = 2: "a" and "b" keep their quads, "c" and "d" are laid out
    // again.
    c = std::min(s, n - 2);
    // One past the old text, the entry would be the old quad count: appending keeps every quad.
    const int32_t oldLength = static_cast<int32_t>(charToQuad.size());
    const int32_t kept = c < 0 || c > oldLength ? -1 : c == oldLength ? numQuads : charToQuad[static_cast<size_t>(c)];
    const int32_t last = kept - 1;
    const pieces::BitmapFontGlyph* g = nullptr;
    if (last >= 0 && last < numQuads && last < static_cast<int32_t>(glyphAtQuad.size()))
      g = font->glyphOf(std::string_view(glyphAtQuad[static_cast<size_t>(last)]));
    if (g) {
      partial = true;
      // Undoes the placement below, where x is the pen less frontOffset. A glyph placed at pen 20
      // with front offset 1 and advance 8 has x 19, and 19 + 1 + 8 = 28 is the pen behind it.
      pen = quadX(last) + g->frontOffset + g->backOffset;
      calculatedWidth = pen;
      // Read once, so that the range stays fixed while quads are removed.
      const int32_t count = numQuads;
      for (int32_t q = kept; q < count; ++q) removeQuad(q);
      glyphAtQuad.resize(static_cast<size_t>(kept));
    }
  }
  // Also reached when the attempt above found no quad to continue from; c may then hold a start
  // index and has to return to 0.
  if (!partial) {
    clearPool();
    glyphAtQuad.clear();
    calculatedWidth = 0;
    c = 0;
    pen = 0;
  }
  // Keeps the entries before c; the loop below adds one for each character from there on.
  charToQuad.resize(static_cast<size_t>(c));

  const Point texSize(cellWidth - QUAD_WIDTH_TRIM, cellHeight - QUAD_HEIGHT_TRIM);
  int32_t lastTop = 0;
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  for (int32_t line = 0; line < lineCount; ++line) {
    const int32_t lineFirst = lines[static_cast<size_t>(line)];
    const int32_t lineEnd = line + 1 < lineCount ? lines[static_cast<size_t>(line + 1)] : n;
    const bool continuing = partial && c >= 1;
    const int32_t first = continuing ? c : lineFirst;
    if (!continuing) pen = 0;
    const int32_t top = line * cellHeight;
    lastTop = top;
    int32_t offset = 0;
    if (textAlignment == TextAlignment::CENTER && first < lineEnd) {
      // Centred on the advances up to the last character that is neither a space nor a break.
      int32_t lastInk = lineEnd - 1;
      while (lastInk >= first) {
        const char32_t ch = displayedAt(lastInk);
        if (ch != U' ' && ch != U'\n') break;
        --lastInk;
      }
      // A line of nothing but spaces and breaks is centred on its full width.
      if (lastInk < first) lastInk = lineEnd - 1;
      int32_t sum = 0;
      for (int32_t i = first; i <= lastInk; ++i) {
        if (const pieces::BitmapFontGlyph* g = displayedGlyph(i)) sum += g->backOffset;
      }
      // Lines are centred on x = 0: a sum of 45 starts the line at -22.
      offset = -static_cast<int32_t>(sum / 2);
    }
    for (int32_t i = first; i < lineEnd; ++i) {
      // Recorded before the glyph lookup, so a character without a glyph has an entry too: the
      // number of the next quad, which may equal numQuads at the end.
      charToQuad.push_back(numQuads);
      const pieces::BitmapFontGlyph* g = displayedGlyph(i);
      if (!g) continue;
      const int32_t q = numQuads;
      updateQuad(q, Vector3(offset + pen - g->frontOffset, top, 0), Point(g->x, g->y), texSize, texSize);
      // Pushed together with the quad, so both share one index.
      glyphAtQuad.push_back(g->glyph);
      pen += g->backOffset;
    }
    calculatedWidth = std::max(calculatedWidth, pen);
  }
  resetUnusedQuads();
  calculatedWidth = std::max(calculatedWidth, pen);
  // An empty last line counts, as its top lies one cell further down.
  calculatedHeight = lastTop + cellHeight;
}

void BitmapFontEntity::setText(const std::string& newText) {
  if (newText == text) return;
  text = newText;
  setChars();
  create();
}

void BitmapFontEntity::setWordWrap(std::optional<int32_t> width) {
  // A negative width means no wrapping and is also what lets create continue a layout.
  maxLineWidth = width.value_or(-1);
  create();
}

const std::optional<Rectangle>& BitmapFontEntity::set_mask(std::optional<Rectangle> mask) {
  mask_ = std::move(mask);
  const std::array<double, 4> m = maskUniform();
  // The shader sees only the uniform, so it is set again with each new mask; four times -1 stands
  // for no mask.
  setUniform("mask", {m[0], m[1], m[2], m[3]});
  return mask_;
}

std::array<double, 4> BitmapFontEntity::maskUniform() const {
  if (!mask_) return {-1, -1, -1, -1};
  return mask_->toArray();
}

bool BitmapFontEntity::set_isPassword(bool value) {
  if (value != isPassword_) {
    isPassword_ = value;
    create();
  }
  return value;
}

const std::string& BitmapFontEntity::set_passwordCharacter(const std::string& value) {
  if (value != passwordCharacter_) {
    passwordCharacter_ = value;
    const std::vector<char32_t> cps = utf8Codepoints(value);
    // A text of several characters, or none, has no single code, and comparisons with spaces and
    // breaks then fail.
    passwordCode_ = cps.size() == 1 ? cps[0] : NO_CHARACTER;
    create();
  }
  return passwordCharacter_;
}

// --- displayed characters and quads ---

char32_t BitmapFontEntity::displayedAt(int32_t index) const {
  // The index is not checked here and must lie inside the text unless it is a password.
  return isPassword_ ? passwordCode_ : chars_[static_cast<size_t>(index)];
}

const pieces::BitmapFontGlyph* BitmapFontEntity::displayedGlyph(int32_t index) const {
  if (!font) return nullptr;
  // Glyph keys are single characters, so a longer password text finds no glyph and draws nothing.
  if (isPassword_) return font->glyphOf(std::string_view(passwordCharacter_));
  return font->glyphOf(chars_[static_cast<size_t>(index)]);
}

bool BitmapFontEntity::displayedIsNewline(int32_t index) const {
  // False outside the text, which is what ends the backward loops that count breaks.
  return index >= 0 && index < length() && displayedAt(index) == U'\n';
}

int32_t BitmapFontEntity::quadX(int32_t q) const {
  std::optional<Point> p = quadTopLeft(q);
  return p ? static_cast<int32_t>(p->x) : 0;
}

int32_t BitmapFontEntity::quadY(int32_t q) const {
  std::optional<Point> p = quadTopLeft(q);
  return p ? static_cast<int32_t>(p->y) : 0;
}

int32_t BitmapFontEntity::quadEnd(int32_t q) const {
  const pieces::BitmapFontGlyph* g = nullptr;
  if (q >= 0 && q < static_cast<int32_t>(glyphAtQuad.size()))
    g = font->glyphOf(std::string_view(glyphAtQuad[static_cast<size_t>(q)]));
  // One pixel before the pen position behind the glyph: x 19, front offset 1 and advance 8 give
  // 27.
  return quadX(q) + (g ? g->frontOffset + g->backOffset : 0) - 1;
}

std::string BitmapFontEntity::internalCharAt(int32_t index) const {
  if (isPassword_) return passwordCharacter_;
  if (index < 0 || index >= length()) return std::string();
  return utf8Encode(chars_[static_cast<size_t>(index)]);
}

// --- positions ---

Rectangle BitmapFontEntity::characterRectangle(int32_t index) const {
  const int32_t n = length();
  const int32_t cellHeight = font ? font->height : 0;
  // With nothing drawn there is no quad to measure from, so the row is the number of line feeds
  // directly before the index.
  if (numQuads == 0) {
    int32_t at = std::clamp(index, 0, n);
    int32_t breaks = 0;
    while (at - breaks - 1 >= 0 && displayedIsNewline(at - breaks - 1)) ++breaks;
    return Rectangle(0, breaks * cellHeight, 0, cellHeight);
  }
  if (index >= 0 && index < n) {
    if (displayedIsNewline(index)) {
      // Counts the line feeds that end at this index. The first of a run sits behind the last
      // glyph of its line; later ones sit at x 0, one cell lower each. In "a\n\nb" index 2 has a
      // run of 2 and lies one cell below "a".
      int32_t run = 1;
      while (displayedIsNewline(index - run)) ++run;
      const int32_t p = charToQuad[static_cast<size_t>(index)] - 1;
      if (run == 1) {
        if (p < 0) return Rectangle(0, 0, 0, cellHeight);
        return Rectangle(quadEnd(p), quadY(p), 0, cellHeight);
      }
      return Rectangle(0, (p >= 0 ? quadY(p) : 0) + (run - 1) * cellHeight, 0, cellHeight);
    }
    // A character without a glyph borrows the place of the next quad; with none left it sits at
    // the end of the last one, with width 0.
    const int32_t q = charToQuad[static_cast<size_t>(index)];
    if (q < numQuads) {
      const pieces::BitmapFontGlyph* g = font->glyphOf(std::string_view(glyphAtQuad[static_cast<size_t>(q)]));
      return Rectangle(quadX(q), quadY(q), g ? g->backOffset : 0, cellHeight);
    }
    return Rectangle(quadEnd(q - 1), quadY(q - 1), 0, cellHeight);
  }
  if (index < 0) return characterRectangle(0);
  // From here the index is past the end. After final line feeds the caret stands at x 0, one cell
  // down for each.
  int32_t trailing = 0;
  while (displayedIsNewline(n - 1 - trailing)) ++trailing;
  const int32_t lastEntry = n > 0 ? charToQuad[static_cast<size_t>(n - 1)] : 0;
  if (trailing >= 1) {
    const int32_t p = lastEntry - 1;
    return Rectangle(0, (p >= 0 ? quadY(p) : 0) + trailing * cellHeight, 0, cellHeight);
  }
  // The entry of a last character without a glyph equals numQuads, one past the last quad.
  const int32_t m = std::min(lastEntry, numQuads - 1);
  return Rectangle(quadEnd(m), quadY(m), 0, cellHeight);
}

int32_t BitmapFontEntity::getLineOfChar(int32_t index) const {
  const int32_t n = length();
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  // Past a final line feed the result is one beyond the last entry of lines; getCharAtLine turns
  // that back into the end of the text.
  if (index >= n && displayedIsNewline(n - 1)) return lineCount;
  // At least 1, as it is a divisor.
  const int32_t cellHeight = font && font->height > 0 ? font->height : 1;
  const int32_t line = static_cast<int32_t>(characterRectangle(index).y / cellHeight);
  return std::max(0, std::min(line, lineCount - 1));
}

int32_t BitmapFontEntity::getCharAtLine(int32_t line) const {
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  if (line > lineCount - 1) return length();
  if (lineCount == 0) return 0;
  return lines[static_cast<size_t>(std::clamp(line, 0, lineCount - 1))];
}

int32_t BitmapFontEntity::getNextNewline(int32_t index) const {
  const int32_t n = length();
  // A password is a single line, so its end is the end of the text.
  if (isPassword_) return n;
  for (int32_t i = std::max(index, 0); i < n; ++i) {
    if (chars_[static_cast<size_t>(i)] == U'\n') return i;
  }
  return n;
}

int32_t BitmapFontEntity::getPreviousNewline(int32_t index) const {
  const int32_t n = length();
  // Past a final line feed the caret is on a fresh line, so the result is the end of the text, not
  // the line feed before it.
  if (index >= n && displayedIsNewline(n - 1)) return n;
  for (int32_t i = std::min(index, n - 1); i >= 0; --i) {
    if (chars_[static_cast<size_t>(i)] == U'\n') return i;
  }
  // Also the answer when there is no line feed at or before the index.
  return 0;
}

int32_t BitmapFontEntity::indexAtPoint(const Point& point) const {
  if (numQuads == 0) return 0;
  const int32_t n = length();
  const int32_t cellHeight = font && font->height > 0 ? font->height : 1;
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  const double top = characterRectangle(0).y;
  // Clamped before the conversion: a point far above or below the text (or not a number) must
  // not overflow the integer.
  const double row = std::floor((point.y - top) / cellHeight);
  // Negated so that a row that is not a number ends here too, as its comparisons are false.
  if (!(row > -1)) return 0;
  const int32_t line = row >= lineCount ? lineCount : static_cast<int32_t>(row);
  if (line == lineCount) return n;
  const int32_t first = lines[static_cast<size_t>(line)];
  const int32_t end = line + 1 < lineCount ? lines[static_cast<size_t>(line + 1)] : n;
  // An empty line has no character to measure.
  if (first >= end) return first;
  auto mid = [this](int32_t i) {
    const Rectangle r = characterRectangle(i);
    return static_cast<int32_t>(r.x + r.get_width() / 2);
  };
  if (mid(first) > point.x) return first;
  // Index end is the first character of the next line if there is one, so behind a final space or
  // line feed the caret stays one earlier, on this line.
  if (point.x >= mid(end - 1)) {
    const char32_t own = chars_[static_cast<size_t>(end - 1)];
    return own == U' ' || own == U'\n' ? end - 1 : end;
  }
  // Binary search for the last character whose middle is not right of the point; the middles must
  // not decrease along the line. Rounding m up keeps it above a, so each step shrinks the range.
  // For middles 5, 15 and 25 and x = 18, m = 1 raises a to 1, m = 2 lowers b to 1, and the result
  // is 2.
  int32_t a = first;
  int32_t b = end - 1;
  do {
    const int32_t m = (a + b + 1) / 2;
    if (point.x >= mid(m)) {
      a = m;
    } else {
      b = m - 1;
    }
  } while (a < b);
  return a + 1;
}

// --- words ---

bool BitmapFontEntity::isWordBoundary(char32_t before, char32_t after) {
  // Like "(?!^)\b(?!$)" on the two characters: "$" also matches before a final line feed.
  return isWordChar(before) != isWordChar(after) && after != U'\n';
}

int32_t BitmapFontEntity::nextWordBoundary(int32_t index) const {
  const int32_t n = length();
  if (isPassword_ || index >= n) return n;
  if (index < 0) return 0;
  // Starts two further on, so a boundary directly after the index is passed over: in "ab cd" index
  // 0 leads to 2, and index 2 skips 3 and leads to the end, 5.
  for (int32_t p = index + 2; p <= n - 1; ++p) {
    if (isWordBoundary(chars_[static_cast<size_t>(p - 1)], chars_[static_cast<size_t>(p)])) return p;
  }
  return n;
}

int32_t BitmapFontEntity::previousWordBoundary(int32_t index) const {
  const int32_t n = length();
  if (isPassword_) return 0;
  // An index at or past the end counts as the last character, and the search begins two before it:
  // in "ab cde" index 6 becomes 5 and the boundary at 3 is found.
  const int32_t e = index < n ? index : n - 1;
  for (int32_t p = e - 2; p >= 1; --p) {
    if (isWordBoundary(chars_[static_cast<size_t>(p - 1)], chars_[static_cast<size_t>(p)])) return p;
  }
  return 0;
}

// --- editing ---

void BitmapFontEntity::insertText(std::string_view insert, int32_t position, int32_t count) {
  const int32_t n = length();
  // A position of -1 means the end of the text, a count of -1 everything from the position on.
  if (position == -1) position = n;
  const int32_t from = std::clamp(position, 0, n);
  if (count == -1) count = n - from;
  // Compares with what is left instead of adding first, so a huge count cannot overflow.
  const int32_t to = count >= n - from ? n : from + std::max(count, 0);
  const size_t byteFrom = utf8Offset(text, static_cast<size_t>(from));
  const size_t byteTo = utf8Offset(text, static_cast<size_t>(to));
  if (text.compare(byteFrom, byteTo - byteFrom, insert) == 0) return;
  text.replace(byteFrom, byteTo - byteFrom, insert);
  // The inserted view is read again after text has changed, so it must not point into text.
  const std::vector<char32_t> inserted = utf8Codepoints(insert);
  auto broken = [](char32_t c) { return c == REPLACEMENT; };
  if (std::any_of(inserted.begin(), inserted.end(), broken) || (from > 0 && broken(chars_[from - 1])) ||
      (to < n && broken(chars_[to]))) {
    // Bytes that were no character on their own may join the inserted ones into one.
    setChars();
  } else {
    // Makes the same replacement in characters as above in bytes, which spares decoding the whole
    // text.
    chars_.erase(chars_.begin() + from, chars_.begin() + to);
    chars_.insert(chars_.begin() + from, inserted.begin(), inserted.end());
  }
  // Characters before the position are unchanged, so create may keep their quads; a position below
  // 0 asks for a full layout.
  create(position >= 0 ? std::optional<int32_t>(position) : std::nullopt);
}

}  // namespace quorant
