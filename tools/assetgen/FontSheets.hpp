// Font sheets: glyphs of a misc-fixed source font fitted into the cells and advances of a layout.
//
// A layout is read the way the engine's bitmap fonts read it: one character per cell, "\n" ends a
// row, a row longer than the column count wraps, and only the first cell of a character counts.
// Each glyph's ink goes into columns 1 .. advance-1 of its cell, so neighbours keep a one-pixel
// gap (the engine draws a cell one pixel left of the pen). Proportional sheets crop each source
// glyph to its ink and narrow it, column by column, where its advance is smaller; fixed-width
// sheets keep the source's columns. The accents of the narrowest letters (the accented i's) may
// reach one pixel into the gap on either side, above the letter, where no neighbour has ink.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FontSource.hpp"
#include "PixelImage.hpp"

namespace assetgen {

struct FontCell {
  char32_t ch = 0;
  int x = 0;  // the cell's top-left corner on the sheet
  int y = 0;
  int advance = 0;
};

std::vector<char32_t> decodeUtf8(std::string_view s);

// The cells of a layout; `trims` holds one digit per layout character (a missing or non-digit
// one counts as 0), taken off the cell width to give the advance.
std::vector<FontCell> fontCells(std::string_view layout, std::string_view trims, int cellWidth, int cellHeight,
                                int columns);

// True for the letters whose accents may use the gap columns 0 and advance of their cell.
bool accentOverhangs(char32_t c);

struct FontSheetSpec {
  int width = 0;
  int height = 0;
  int rows = 0;
  int columns = 0;
  std::string layout;
  std::string trims;
  std::string sourceFont;  // path of the misc-fixed font
  bool fixedWidth = false;
  // Rows of accent above capitals and small letters in the source font, and the first row an
  // accented letter's body may use: for the accented i's, whose accents may overhang, and for
  // the letters the source lacks, which are put together from an accent and a plain letter.
  int capitalAccentRows = 2;
  int capitalBodyTop = 2;
  int smallAccentRows = 3;
  int smallBodyTop = 3;
  // Glyphs drawn by hand, replacing the source's.
  std::map<char32_t, Bits> overrides;
};

// Draws the sheet in white on transparent; raises std::runtime_error when a character of the
// layout can be neither found nor put together.
PixelImage drawFontSheet(const FontSheetSpec& spec);

}  // namespace assetgen
