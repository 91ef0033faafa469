// The font sheets against their layouts: every glyph inside its cell's ink columns, every glyph
// drawn and told apart from the others, and the cells where the game reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Catalog.hpp"
#include "FontSheets.hpp"
#include "PngCodec.hpp"
#include "quorant/pieces/BitmapFontDefaults.hpp"
#include "ui/FontLayouts.hpp"

namespace assetgen {

namespace {

// One font to check: its sheet, the layout and trims that fontCells turns into cells, the cell
// size in pixels and the number of cells in a row.
struct Sheet {
  const char* path;
  std::string layout;
  std::string trims;
  int cellWidth, cellHeight, columns;
};

const Sheet SHEETS[] = {
    {"assets/fonts/volter.png", varnel::FontLayouts::VOLTER_LAYOUT, varnel::FontLayouts::VOLTER_TRIMS, 9, 10, 8},
    {"assets/fonts/basis33.png", varnel::FontLayouts::basis33Layout(), varnel::FontLayouts::basis33Trims(), 8, 14, 8},
    {"assets/fonts/default.png", quorant::pieces::DEFAULT_FONT_LAYOUT, quorant::pieces::DEFAULT_FONT_WIDTHS, 8, 8, 8},
};

PixelImage fontSheet(const char* path) {
  return PngCodec::decode(Files::read(std::filesystem::path(VARNEL_GAME_ASSET_DIR) / path));
}

// The result points into cells, so it is valid only while that vector lives unchanged; null means
// the font has no such character.
const FontCell* cellOf(const std::vector<FontCell>& cells, char32_t c) {
  for (const FontCell& cell : cells)
    if (cell.ch == c) return &cell;
  return nullptr;
}

}  // namespace

// Reads each cell into a row by row bitmap of ink and collects the bitmaps of one font in a set.
// The set starts empty for each sheet, so two fonts may share a shape. Position counts: the same
// drawing moved by one column is another shape.
TEST(FontSheets, EveryGlyphIsDrawnInsideItsInkColumnsAndDiffersFromTheOthers) {
  for (const Sheet& s : SHEETS) {
    SCOPED_TRACE(s.path);
    const PixelImage img = fontSheet(s.path);
    std::set<std::vector<bool>> shapes;
    int glyphs = 0;
    for (const FontCell& cell : fontCells(s.layout, s.trims, s.cellWidth, s.cellHeight, s.columns)) {
      SCOPED_TRACE(static_cast<uint32_t>(cell.ch));
      std::vector<bool> shape;
      int ink = 0;
      for (int y = 0; y < s.cellHeight; ++y) {
        for (int x = 0; x < s.cellWidth; ++x) {
          const bool on = !img.get(cell.x + x, cell.y + y).transparent();
          shape.push_back(on);
          if (!on) continue;
          ++ink;
          // The accents of the accented i's may reach into the gap on either side.
          const int low = accentOverhangs(cell.ch) ? 0 : 1;
          // An advance of 6 allows ink in columns 1 to 5 and keeps column 0 as the gap; with an
          // overhanging accent the range is 0 to 6.
          const int high = accentOverhangs(cell.ch) ? cell.advance : cell.advance - 1;
          EXPECT_TRUE(x >= low && x <= high) << "ink at column " << x << ", row " << y;
          if (accentOverhangs(cell.ch) && (x == 0 || x == cell.advance)) {
            EXPECT_LT(y, 3) << "only accents overhang";
          }
        }
      }
      // The space must be blank, and it leaves before the shape and count checks, which a blank
      // cell would fail.
      if (cell.ch == U' ') {
        EXPECT_EQ(ink, 0);
        continue;
      }
      EXPECT_GT(ink, 0);
      EXPECT_TRUE(shapes.insert(shape).second) << "looks like another glyph";
      ++glyphs;
    }
    // Guards against a layout that yields few cells, where the loop would pass with little
    // checked.
    EXPECT_GT(glyphs, 90);
  }
}

// Positions are pixels of the cell's top left corner. The volter space at 18, 30 is column 2, row
// 3 of 9 by 10 cells, so with 8 columns its index is 3 * 8 + 2 = 26. The basis zero at y 112 is
// row 8 of cells 14 high.
TEST(FontSheets, CellsSitWhereTheGameReadsThem) {
  const auto volter = fontCells(varnel::FontLayouts::VOLTER_LAYOUT, varnel::FontLayouts::VOLTER_TRIMS, 9, 10, 8);
  const auto basis = fontCells(varnel::FontLayouts::basis33Layout(), varnel::FontLayouts::basis33Trims(), 8, 14, 8);
  struct Expect {
    const std::vector<FontCell>* cells;
    char32_t ch;
    int x, y, advance;
  };
  for (const Expect& e :
       {Expect{&volter, U'A', 0, 0, 6}, Expect{&volter, U' ', 18, 30, 5}, Expect{&volter, U'ÿ', 63, 240, 6},
        Expect{&volter, U'™', 0, 140, 8}, Expect{&basis, U'0', 0, 112, 7}, Expect{&basis, U'Ÿ', 0, 280, 7}}) {
    const FontCell* c = cellOf(*e.cells, e.ch);
    ASSERT_NE(c, nullptr) << static_cast<uint32_t>(e.ch);
    EXPECT_EQ(c->x, e.x);
    EXPECT_EQ(c->y, e.y);
    EXPECT_EQ(c->advance, e.advance);
  }
  // The volter font has this sign and basis does not, so this also covers the null result of
  // cellOf.
  EXPECT_EQ(cellOf(basis, U'™'), nullptr);
  EXPECT_EQ(volter.size(), 162u);
  EXPECT_EQ(basis.size(), 160u);
}

}  // namespace assetgen
