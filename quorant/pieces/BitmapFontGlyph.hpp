// One drawable character of a bitmap font: where its cell lies on the sheet and how it sits on
// the pen line.
#pragma once

#include <cstdint>
#include <string>

namespace quorant::pieces {

struct BitmapFontGlyph {
  // The character, as its UTF-8 text (one code point).
  std::string glyph;
  // Top-left corner of the character's cell on the sheet, pixels.
  int32_t x = 0;
  int32_t y = 0;
  // How far left of the pen the cell is drawn, pixels.
  int32_t frontOffset = 0;
  // How far the pen moves on after the character: its advance, pixels.
  int32_t backOffset = 0;

  BitmapFontGlyph() = default;
  BitmapFontGlyph(std::string glyph, int32_t x, int32_t y, int32_t frontOffset, int32_t backOffset)
      : glyph(std::move(glyph)), x(x), y(y), frontOffset(frontOffset), backOffset(backOffset) {}
};

}  // namespace quorant::pieces
