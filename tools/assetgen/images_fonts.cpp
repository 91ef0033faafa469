// The font sheets: the game's "volter" (proportional, 9 x 10 cells) and "basis33" (fixed width,
// 8 x 14 cells), and the engine's default sheet (8 x 8 cells). Glyph shapes come from the
// system's misc-fixed fonts, fitted to our advances; the widest letters are drawn here by hand.
#include "Catalog.hpp"
#include "FontSheets.hpp"
#include "quorant/pieces/BitmapFontDefaults.hpp"
#include "ui/FontLayouts.hpp"

namespace {

using assetgen::Bits;
using assetgen::FontSheetSpec;

// Letters seven pixels wide (six for "M") in the 10-row cell of "volter": capitals from row 1,
// small letters from row 3, the baseline under row 7.
std::map<char32_t, Bits> volterOverrides() {
  std::map<char32_t, Bits> o;
  o[U'M'] =
      Bits::parse({"......", "#....#", "##..##", "#.##.#", "#.##.#", "#....#", "#....#", "#....#", "......", "......"});
  o[U'W'] = Bits::parse(
      {".......", "#.....#", "#.....#", "#.....#", "#..#..#", "#..#..#", "#.#.#.#", ".#...#.", ".......", "......."});
  // The source's ring would match its circumflex: a ring of its own, sitting on the letter.
  o[U'Å'] = Bits::parse({".###.", ".#.#.", ".###.", "#...#", "#...#", "#####", "#...#", "#...#", ".....", "....."});
  o[U'm'] = Bits::parse(
      {".......", ".......", ".......", "###.##.", "#..#..#", "#..#..#", "#..#..#", "#..#..#", ".......", "......."});
  o[U'w'] = Bits::parse(
      {".......", ".......", ".......", "#.....#", "#.....#", "#..#..#", "#..#..#", ".##.##.", ".......", "......."});
  return o;
}

FontSheetSpec gameFontSpec(int width, int height, std::string layout, std::string trims, const char* source) {
  FontSheetSpec s;
  s.width = width;
  s.height = height;
  s.rows = varnel::FontLayouts::FONT_ROWS;
  s.columns = varnel::FontLayouts::FONT_COLUMNS;
  s.layout = std::move(layout);
  s.trims = std::move(trims);
  s.sourceFont = assetgen::FontSource::miscFont(source);
  return s;
}

FontSheetSpec volterSpec() {
  FontSheetSpec s =
      gameFontSpec(72, 320, varnel::FontLayouts::VOLTER_LAYOUT, varnel::FontLayouts::VOLTER_TRIMS, "6x10");
  s.capitalAccentRows = 2;
  s.smallAccentRows = 3;
  s.overrides = volterOverrides();
  return s;
}

FontSheetSpec basis33Spec() {
  FontSheetSpec s =
      gameFontSpec(64, 448, varnel::FontLayouts::basis33Layout(), varnel::FontLayouts::basis33Trims(), "7x14");
  s.fixedWidth = true;
  s.capitalAccentRows = 2;
  s.capitalBodyTop = 3;
  s.smallAccentRows = 4;
  s.smallBodyTop = 5;
  return s;
}

FontSheetSpec defaultSpec() {
  FontSheetSpec s;
  s.width = 64;
  s.height = 128;
  s.rows = 16;
  s.columns = 8;
  s.layout = quorant::pieces::DEFAULT_FONT_LAYOUT;
  s.trims = quorant::pieces::DEFAULT_FONT_WIDTHS;
  s.sourceFont = assetgen::FontSource::miscFont("5x8");
  // Narrowed to one and two pixels, "j" and "l" would look like "i" and "]".
  s.overrides[U'j'] = Bits::parse({".", "#", ".", "#", "#", "#", "#", "#"});
  s.overrides[U'l'] = Bits::parse({"..", "#.", "#.", "#.", "#.", "#.", ".#", ".."});
  return s;
}

// Every cell the game reads, by its character: a region each (the space is blank).
assetgen::ImageCheck checkOf(const FontSheetSpec& s) {
  assetgen::ImageCheck check{s.width, s.height, {}, true};
  for (const auto& cell : assetgen::fontCells(s.layout, s.trims, s.width / s.columns, s.height / s.rows, s.columns)) {
    if (cell.ch == U' ') continue;
    check.regions.push_back({"U+" + std::to_string(static_cast<uint32_t>(cell.ch)),
                             {cell.x, cell.y, s.width / s.columns, s.height / s.rows}});
  }
  return check;
}

}  // namespace

ASSETGEN_FAMILY(fontImages) {
  const std::vector<std::string> inputs = {"src/ui/FontLayouts.hpp", "quorant/pieces/BitmapFontDefaults.hpp"};
  for (auto [path, spec] :
       {std::pair{"assets/fonts/volter.png", volterSpec()}, std::pair{"assets/fonts/basis33.png", basis33Spec()},
        std::pair{"assets/fonts/default.png", defaultSpec()}}) {
    catalog.addImage(path, checkOf(spec), inputs, [spec] { return assetgen::drawFontSheet(spec); });
  }
}
