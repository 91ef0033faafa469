// A bitmap font: one sheet image divided into equal cells, and the glyph of each character it
// can draw (where its cell lies and how far the pen moves after it).
//
// The glyph table comes from two texts of the same shape: a layout, the characters cell by cell
// (a "\n" ends a row early, a row longer than the column count wraps), and a width text, one
// digit per layout character that is taken off the cell width to give the character's advance.
// The first cell of a character defines its glyph; later cells of the same character only take
// up room. Without texts of its own a font takes the built-in layout of 112 cells.
//
// Characters are code points: "é" is one character, whatever its UTF-8 length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/pieces/BitmapFontGlyph.hpp"

namespace quorant {

// Shared by the text entities that draw with it.
class BitmapFont : public Object {
 public:
  // The built-in texts: 14 rows of 8 cells (capitals, small letters, digits, each padded with
  // spaces to whole rows, then 32 punctuation marks) and their width digits.
  static const std::string DEFAULT_LAYOUT;
  static const std::string DEFAULT_WIDTHS;
  static constexpr int32_t DEFAULT_ROWS = 16;
  static constexpr int32_t DEFAULT_COLUMNS = 8;

  // The sheet; every glyph quad samples it.
  Ref<Image> image;
  // Cell size in pixels; `height` is also the line height of text in this font.
  int32_t width = 0;
  // The advance a character with width digit 0 gets: the cell width.
  int32_t defaultKerning = 0;
  int32_t height = 0;
  std::unordered_map<std::string, pieces::BitmapFontGlyph, TransparentStringHash, std::equal_to<>> glyphs;

  BitmapFont() = default;
  // A font on `image`, its cells cut from the size of the image's pixel data (of the image
  // itself while it has none). Absent texts take the built-in ones, absent counts 16 rows and 8
  // columns; rows and columns must be positive (std::invalid_argument otherwise).
  explicit BitmapFont(Ref<Image> image, const std::optional<std::string>& widths = std::nullopt,
                      const std::optional<std::string>& layout = std::nullopt,
                      std::optional<int32_t> rows = std::nullopt, std::optional<int32_t> columns = std::nullopt);
  // The same with the sheet's size given: for a sheet whose pixels are still on their way, or
  // for layout without any sheet.
  BitmapFont(Ref<Image> image, int32_t pixelWidth, int32_t pixelHeight,
             const std::optional<std::string>& widths = std::nullopt,
             const std::optional<std::string>& layout = std::nullopt, std::optional<int32_t> rows = std::nullopt,
             std::optional<int32_t> columns = std::nullopt);

  // The glyph of one character, or null when the font cannot draw it.
  const pieces::BitmapFontGlyph* glyphOf(std::string_view character) const;
  const pieces::BitmapFontGlyph* glyphOf(char32_t character) const;

  // The characters of text that this font can draw, plus line feeds and carriage returns.
  std::string cleanText(std::string_view text) const;
};

}  // namespace quorant
