/*
 * Turns a layout string into cells and draws one glyph into each, as white pixels on a sheet. A
 * glyph comes from the overrides, then the source font, then an accent joined to a plain letter,
 * and is cropped, narrowed and centred unless a fixed-width sheet can take it as it stands. The
 * helpers work on Bits grids and return new ones; only drawBits touches the image. Cutting a glyph
 * into accent and body keeps the grid height, so both parts are drawn at the same cell row.
 */
#include "FontSheets.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr Rgba INK{255, 255, 255, 255};

// Letters the source fonts lack, put together from the accent of one letter (its top rows) and
// a plain letter, squeezed below the accent where it would touch it.
struct Composed {
  char32_t ch;
  char32_t accentFrom;
  char32_t letter;
  bool capital;
};
constexpr Composed COMPOSED[] = {
    {U'Ẽ', U'Ñ', U'E', true},
    {U'ẽ', U'ñ', U'e', false},
};

bool isCapitalI(char32_t c) { return c == U'Ï' || c == U'Í' || c == U'Ì' || c == U'Ĩ' || c == U'Î'; }
bool isSmallI(char32_t c) { return c == U'ï' || c == U'í' || c == U'ì' || c == U'ĩ' || c == U'î'; }

// The columns first..last (inclusive) of b, or an empty grid of b's height.
Bits columns(const Bits& b, int first, int last) {
  Bits out(last >= first ? last - first + 1 : 0, b.h);
  for (int y = 0; y < b.h; ++y)
    for (int x = first; x <= last; ++x) out.set(x - first, y, b.get(x, y));
  return out;
}

Bits cropToInk(const Bits& b) {
  // A blank grid reports {w, -1}, which columns() turns into a grid of zero width.
  const auto [first, last] = b.inkColumns();
  return columns(b, first, last);
}

// Narrows b to `width` columns, each time taking out the column with the least ink (the
// leftmost of equals): serifs and thin joins go first, stems stay.
Bits narrowTo(Bits b, int width) {
  while (b.w > width && b.w > 0) {
    int drop = 0;
    for (int x = 1; x < b.w; ++x)
      if (b.inkInColumn(x) < b.inkInColumn(drop)) drop = x;
    Bits next(b.w - 1, b.h);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0, nx = 0; x < b.w; ++x)
        if (x != drop) next.set(nx++, y, b.get(x, y));
    b = next;
  }
  return b;
}

Bits rowsOf(const Bits& b, int first, int last) {
  // The full height is kept and the rows outside the range stay blank, so a cut piece needs no
  // vertical offset when drawn.
  Bits out(b.w, b.h);
  for (int y = std::max(first, 0); y <= std::min(last, b.h - 1); ++y)
    for (int x = 0; x < b.w; ++x) out.set(x, y, b.get(x, y));
  return out;
}

void drawBits(PixelImage& img, const Bits& b, int x0, int y0) {
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      if (b.get(x, y)) img.set(x0 + x, y0 + y, INK);
}

// Moves the ink of b down so that it starts at row `top` or lower, without moving its bottom:
// rows are taken out one at a time, a row that repeats its neighbour first (nearest the middle),
// else the middle row.
Bits squeezeBelow(const Bits& b, int top) {
  int first = -1, last = -1;
  for (int y = 0; y < b.h; ++y) {
    if (b.inkInRow(y) > 0) {
      if (first < 0) first = y;
      last = y;
    }
  }
  // Blank grids and letters that already start low enough come back unchanged.
  if (first < 0 || first >= top) return b;
  std::vector<std::vector<uint8_t>> rows;
  for (int y = first; y <= last; ++y) {
    std::vector<uint8_t> r(static_cast<size_t>(b.w));
    for (int x = 0; x < b.w; ++x) r[static_cast<size_t>(x)] = b.get(x, y) ? 1 : 0;
    rows.push_back(r);
  }
  // Rows top..last have room for last - top + 1 rows. With ink in rows 2..7 and top 3, six rows
  // must shrink to five. At least one row is kept.
  while (static_cast<int>(rows.size()) > last - top + 1 && rows.size() > 1) {
    const int middle = static_cast<int>(rows.size()) / 2;
    int drop = middle;
    // Larger than any row distance, so the first repeated row found is taken; with no repeat, drop
    // stays at the middle.
    int best = 1 << 20;
    for (int y = 1; y < static_cast<int>(rows.size()); ++y) {
      if (rows[static_cast<size_t>(y)] == rows[static_cast<size_t>(y - 1)] && std::abs(y - middle) < best) {
        best = std::abs(y - middle);
        drop = y;
      }
    }
    rows.erase(rows.begin() + drop);
  }
  Bits out(b.w, b.h);
  // Anchors the bottom row at last: five rows ending at row 7 start at row 3.
  const int start = last - static_cast<int>(rows.size()) + 1;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < b.w; ++x) out.set(x, start + y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != 0);
  return out;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes; -1 marks a byte that cannot start a
    // character.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // i + extra is the index of the character's last byte, so a sequence cut off by the end of the
    // string is refused.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) throw std::runtime_error("bad UTF-8 in a font layout");
    // The lead byte's payload bits come first, then six bits from each following byte: C3 91 gives
    // 3, then 3 * 64 + 17 = 0xD1, which is Ñ.
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::vector<FontCell> fontCells(std::string_view layout, std::string_view trims, int cellWidth, int cellHeight,
                                int columns) {
  const std::vector<char32_t> chars = decodeUtf8(layout);
  const std::vector<char32_t> digits = decodeUtf8(trims);
  std::vector<FontCell> cells;
  int column = 0, row = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'\n') {
      column = 0;
      ++row;
      continue;
    }
    // Wrapping waits for the next character, so a full row followed by a newline moves down one
    // row, not two.
    if (column >= columns) {
      column = 0;
      ++row;
    }
    bool seen = false;
    for (const FontCell& c : cells) seen = seen || c.ch == chars[i];
    // A repeated character adds no cell but still takes up its column, which keeps the later cells
    // in place.
    if (!seen) {
      // The index counts newlines too, so trims needs a placeholder character wherever the layout
      // has a newline.
      const char32_t d = i < digits.size() ? digits[i] : U'0';
      const int digit = d >= U'0' && d <= U'9' ? static_cast<int>(d - U'0') : 0;
      cells.push_back({chars[i], column * cellWidth, row * cellHeight, cellWidth - digit});
    }
    ++column;
  }
  return cells;
}

bool accentOverhangs(char32_t c) { return isCapitalI(c) || isSmallI(c); }

PixelImage drawFontSheet(const FontSheetSpec& spec) {
  const FontSource source(spec.sourceFont);
  const int cellWidth = spec.width / spec.columns;
  const int cellHeight = spec.height / spec.rows;
  PixelImage img(spec.width, spec.height);

  auto sourceGlyph = [&](char32_t c) -> Bits {
    // An override wins even when the font has the character.
    if (auto it = spec.overrides.find(c); it != spec.overrides.end()) return it->second;
    if (auto g = source.glyph(c)) return *g;
    for (const Composed& k : COMPOSED) {
      if (k.ch != c) continue;
      auto accent = source.glyph(k.accentFrom);
      auto letter = source.glyph(k.letter);
      if (!accent || !letter) break;
      const int split = k.capital ? spec.capitalAccentRows : spec.smallAccentRows;
      const int bodyTop = k.capital ? spec.capitalBodyTop : spec.smallBodyTop;
      // The body is squeezed first; the loop below then copies the accent's rows, blank pixels
      // included, over whatever the letter had there.
      Bits out = squeezeBelow(*letter, bodyTop);
      for (int y = 0; y < split; ++y)
        for (int x = 0; x < out.w; ++x) out.set(x, y, accent->get(x, y));
      return out;
    }
    throw std::runtime_error(spec.sourceFont + " has no glyph for U+" + std::to_string(static_cast<uint32_t>(c)));
  };

  for (const FontCell& cell : fontCells(spec.layout, spec.trims, cellWidth, cellHeight, spec.columns)) {
    if (cell.ch == U' ') continue;
    // Ink may fill columns 1 to advance - 1: an advance of 6 leaves 5 columns.
    const int inkWidth = cell.advance - 1;
    if (inkWidth <= 0) continue;
    Bits g = sourceGlyph(cell.ch);
    if (g.h > cellHeight) g = rowsOf(g, 0, cellHeight - 1);
    // Fixed-width sheets keep the source's own columns; a glyph with ink past the ink width is
    // narrowed like a proportional one.
    if (spec.fixedWidth && g.inkColumns().second < inkWidth) {
      drawBits(img, g, cell.x + 1, cell.y);
      continue;
    }
    if (!spec.fixedWidth && accentOverhangs(cell.ch)) {
      const int split = isCapitalI(cell.ch) ? spec.capitalAccentRows : spec.smallAccentRows;
      // Body and accent are narrowed separately, so a wide accent does not cost the stem any
      // columns.
      Bits body = narrowTo(cropToInk(rowsOf(g, split, g.h - 1)), inkWidth);
      // The two extra columns are the gap columns on either side of the ink.
      Bits accent = narrowTo(cropToInk(rowsOf(g, 0, split - 1)), inkWidth + 2);
      const int bodyX = cell.x + 1 + (inkWidth - body.w) / 2;
      drawBits(img, body, bodyX, cell.y);
      int accentX = bodyX + (body.w - accent.w) / 2;
      // Keeps the accent within columns 0 to advance. Its width is at most advance + 1, so the
      // upper bound never falls below the lower one, as std::clamp requires.
      accentX = std::clamp(accentX, cell.x, cell.x + cell.advance - accent.w + 1);
      drawBits(img, accent, accentX, cell.y);
      continue;
    }
    // When the spare columns are odd in number, the extra one goes to the right: 2 columns of ink
    // in 5 leave 1 on the left and 2 on the right.
    Bits fitted = narrowTo(cropToInk(g), inkWidth);
    drawBits(img, fitted, cell.x + 1 + (inkWidth - fitted.w) / 2, cell.y);
  }
  return img;
}

}  // namespace assetgen
