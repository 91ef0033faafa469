/*
 * Opens a bitmap font with FreeType, selects its first fixed size and copies single glyphs into
 * Bits grids the size of the font's cell. The constructor stores the cell size and ascent that
 * glyph() uses to place each bitmap. Loading a glyph reuses the face's one glyph slot, so the
 * pixels are copied out before returning.
 */
#include "FontSource.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace assetgen {

int Bits::inkInColumn(int x) const {
  int n = 0;
  for (int y = 0; y < h; ++y) n += get(x, y) ? 1 : 0;
  return n;
}

int Bits::inkInRow(int y) const {
  int n = 0;
  for (int x = 0; x < w; ++x) n += get(x, y) ? 1 : 0;
  return n;
}

std::pair<int, int> Bits::inkColumns() const {
  int first = w, last = -1;
  for (int x = 0; x < w; ++x) {
    if (inkInColumn(x) > 0) {
      first = std::min(first, x);
      last = x;
    }
  }
  return {first, last};
}

Bits Bits::parse(const std::vector<std::string>& rows) {
  // The first row sets the width that the others must match; no rows give an empty grid.
  Bits b(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.h; ++y) {
    if (static_cast<int>(rows[static_cast<size_t>(y)].size()) != b.w)
      throw std::runtime_error("glyph rows of different lengths");
    for (int x = 0; x < b.w; ++x) b.set(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
  }
  return b;
}

std::string FontSource::miscFont(std::string_view name) {
  return "/usr/share/fonts/X11/misc/" + std::string(name) + ".pcf.gz";
}

FontSource::FontSource(const std::string& path) : path_(path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType did not start");
  library_ = lib;
  FT_Face face = nullptr;
  // The order matters: the face is inspected only once it has opened.
  if (FT_New_Face(lib, path.c_str(), 0, &face) || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0)) {
    // The destructor does not run when a constructor throws, so both handles are released here.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    throw std::runtime_error("cannot read the bitmap font " + path + " (is the X font package installed?)");
  }
  face_ = face;
  cellWidth_ = face->available_sizes[0].width;
  cellHeight_ = face->available_sizes[0].height;
  // FreeType gives the ascender in 1/64 pixel: 640 becomes 10.
  ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
}

FontSource::~FontSource() {
  // The face belongs to the library, so it goes first.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::optional<Bits> FontSource::glyph(char32_t c) const {
  FT_Face face = static_cast<FT_Face>(face_);
  FT_UInt index = FT_Get_Char_Index(face, c);
  // Index 0 is FreeType's answer for a character the font does not map.
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
    throw std::runtime_error(path_ + ": glyph " + std::to_string(static_cast<uint32_t>(c)) + " did not render");
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  Bits out(cellWidth_, cellHeight_);
  for (unsigned y = 0; y < bm.rows; ++y) {
    for (unsigned x = 0; x < bm.width; ++x) {
      // Rows are pitch bytes apart with eight pixels to a byte, leftmost in the high bit: x = 10
      // is bit 5 of byte 1.
      const uint8_t byte = bm.buffer[static_cast<int>(y) * bm.pitch + static_cast<int>(x / 8)];
      if ((byte >> (7 - x % 8)) & 1)
        out.set(slot->bitmap_left + static_cast<int>(x), ascent_ - slot->bitmap_top + static_cast<int>(y));
    }
  }
  return out;
}

}  // namespace assetgen
