// The engine's drawable text: a quad pool with one textured quad per drawable character, cut
// from a bitmap font's sheet.
//
// The text is laid out in the entity's own pixels, x to the right and y downward, line n with
// its top at n x the font's cell height. It is cut into visual lines at line breaks ("\r" counts
// as one too) and, with a wrap width, at the last space that lets a line fit (a word longer than
// the width is cut). Each line is placed at x 0 or centred on x 0. A password display draws one
// password character per character of the text, on one line.
//
// Positions are never stored apart from the quads: the queries read the top-left corners of the
// quads that the last rebuild wrote. Indices count characters (code points), and an index is
// also a caret position: index i is before character i, the text length after the last one.
//
// Typing into one left-aligned unwrapped line rebuilds only the tail: the quads before the
// insertion point stay and the pen continues after the last kept quad.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/BitmapFont.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/TextAlignment.hpp"

namespace quorant {

class BitmapFontEntity : public QuadPoolEntity {
 public:
  Ref<BitmapFont> font;
  std::string text;
  // Per character of the text: the quad count when it was laid out, which is its own quad when
  // it is drawn, else the quad of the next drawn character.
  std::vector<int32_t> charToQuad;
  // Per quad in use: the character drawn on it.
  std::vector<std::string> glyphAtQuad;
  // The widest line's pen advance, and the lines times the cell height (one cell when none).
  int32_t calculatedWidth = 0;
  int32_t calculatedHeight = 0;
  TextAlignment textAlignment = TextAlignment::LEFT;
  // Wrap width in pixels; 0 and below do not wrap.
  int32_t maxLineWidth = -1;
  // First character of every visual line, ascending.
  std::vector<int32_t> lines;

  BitmapFontEntity(Ref<BitmapFont> font, std::optional<std::string> text = std::nullopt,
                   Color color = Color(0xFFFFFFFFu), std::optional<TextAlignment> textAlignment = std::nullopt);

  // --- layout ---
  // Rebuilds lines and quads; with a start index it may keep the quads before it.
  void create(std::optional<int32_t> startIndex = std::nullopt);
  void recalculateLines();
  // A different text is stored and laid out again; the same text changes nothing.
  void setText(const std::string& newText);
  // Sets the wrap width (none: -1) and lays out again, even when it did not change.
  void setWordWrap(std::optional<int32_t> width = std::nullopt);

  // The clip rectangle in local pixels (none: no clipping). Fragments outside it are not drawn;
  // quads are never cut, so a glyph on the edge shows in part. Needs no rebuild.
  const std::optional<Rectangle>& get_mask() const { return mask_; }
  const std::optional<Rectangle>& set_mask(std::optional<Rectangle> mask);
  // The mask as the shader's four numbers: x, y, width, height, or four -1 without a mask.
  std::array<double, 4> maskUniform() const;

  bool get_isPassword() const { return isPassword_; }
  bool set_isPassword(bool value);
  const std::string& get_passwordCharacter() const { return passwordCharacter_; }
  const std::string& set_passwordCharacter(const std::string& value);

  // --- positions, lines and words ---
  int32_t length() const { return static_cast<int32_t>(chars_.size()); }
  // The displayed character at an index: the password character in a password display,
  // otherwise the text's character, or "" outside the text.
  std::string internalCharAt(int32_t index) const;
  // The box of the character at an index, or of the caret where there is no drawn character;
  // always one cell high.
  Rectangle characterRectangle(int32_t index) const;
  // The caret index nearest to a local point.
  int32_t indexAtPoint(const Point& point) const;
  int32_t getLineOfChar(int32_t index) const;
  int32_t getCharAtLine(int32_t line) const;
  int32_t getNextNewline(int32_t index) const;
  int32_t getPreviousNewline(int32_t index) const;
  // Word boundaries lie between a word character (ASCII letter, digit or "_") and a character
  // that is not one, except before a line feed. The boundary right after the index's own
  // character is skipped going forward.
  int32_t nextWordBoundary(int32_t index) const;
  int32_t previousWordBoundary(int32_t index) const;
  // True when a word boundary lies between two adjacent characters.
  static bool isWordBoundary(char32_t before, char32_t after);

  // --- editing ---
  // Replaces `length` characters from `position` (-1: the end) with `insert` (`length` -1: the
  // rest of the text) and lays out again, keeping the quads before `position` where it can.
  void insertText(std::string_view insert, int32_t position = -1, int32_t length = 0);

 private:
  // The displayed character at an index of the text (the index must be inside the text).
  char32_t displayedAt(int32_t index) const;
  const pieces::BitmapFontGlyph* displayedGlyph(int32_t index) const;
  bool displayedIsNewline(int32_t index) const;
  // The pen position after quad q, less one pixel.
  int32_t quadEnd(int32_t q) const;
  int32_t quadX(int32_t q) const;
  int32_t quadY(int32_t q) const;
  void setChars();

  std::vector<char32_t> chars_;
  std::optional<Rectangle> mask_;
  bool isPassword_ = false;
  std::string passwordCharacter_ = "*";
  // The password character decoded, and its glyph lookup key.
  char32_t passwordCode_ = U'*';
};

}  // namespace quorant
