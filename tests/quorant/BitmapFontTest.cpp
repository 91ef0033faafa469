#include <gtest/gtest.h>

#include <tuple>

#include "quorant/BitmapFont.hpp"

using quorant::BitmapFont;

namespace {

struct Cell {
  const char* ch;
  int x, y, advance;
};

void expectGlyphs(const BitmapFont& font, std::initializer_list<Cell> cells) {
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.ch);
    const auto* g = font.glyphOf(std::string_view(c.ch));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->glyph, c.ch);
    EXPECT_EQ(std::tie(g->x, g->y, g->backOffset), std::tie(c.x, c.y, c.advance));
    EXPECT_EQ(g->frontOffset, 1);
  }
}

}  // namespace

TEST(BitmapFont, TheBuiltInLayoutOnA64By128SheetHas95GlyphsIn8PixelCells) {
  BitmapFont font(nullptr, 64, 128);
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 8);
  EXPECT_EQ(font.defaultKerning, 8);
  EXPECT_EQ(BitmapFont::DEFAULT_LAYOUT.size(), 112u);
  EXPECT_EQ(BitmapFont::DEFAULT_WIDTHS.size(), 112u);
  // 26 + 26 + 10 + 32 characters and one space: the later space cells add nothing.
  EXPECT_EQ(font.glyphs.size(), 95u);
  expectGlyphs(font, {{"A", 0, 0, 5},    {"H", 56, 0, 5},  {"I", 0, 8, 4},  {"M", 32, 8, 6},   {"W", 48, 16, 6},
                      {"Z", 8, 24, 4},   {" ", 16, 24, 3}, {"a", 0, 32, 4}, {"i", 0, 40, 2},   {"m", 32, 40, 6},
                      {"z", 8, 56, 4},   {"0", 0, 64, 4},  {"9", 8, 72, 5}, {"~", 0, 80, 7},   {"!", 8, 80, 2},
                      {"*", 0, 88, 4},   {"[", 56, 88, 3}, {"]", 0, 96, 3}, {"\\", 32, 96, 4}, {"'", 56, 96, 2},
                      {"\"", 0, 104, 4}, {"`", 56, 104, 3}});
  // Every glyph advances by the cell width less its digit.
  for (size_t i = 0; i < BitmapFont::DEFAULT_LAYOUT.size(); ++i) {
    std::string ch(1, BitmapFont::DEFAULT_LAYOUT[i]);
    if (ch == " ") continue;
    EXPECT_EQ(font.glyphOf(std::string_view(ch))->backOffset, 8 - (BitmapFont::DEFAULT_WIDTHS[i] - '0')) << ch;
  }
}

TEST(BitmapFont, LayoutRulesForRowsRepeatsAndWidthDigits) {
  // Two line breaks leave row 2 empty; "y" has a letter for its digit and "z" on lie past the
  // width text, so they take the full cell width; a row longer than the column count wraps; the
  // second "a" is skipped but still takes its cell, so "w" lands on the row after it.
  BitmapFont font(nullptr, 40, 40, std::string("12\n34\n\n5q"), std::string("ab\ncd\n\nxyzuvaw"), 4, 2);
  EXPECT_EQ(font.width, 20);
  EXPECT_EQ(font.height, 10);
  EXPECT_EQ(font.glyphs.size(), 10u);
  expectGlyphs(font, {{"a", 0, 0, 19},
                      {"b", 20, 0, 18},
                      {"c", 0, 10, 17},
                      {"d", 20, 10, 16},
                      {"x", 0, 30, 15},
                      {"y", 20, 30, 20},
                      {"z", 0, 40, 20},
                      {"u", 20, 40, 20},
                      {"v", 0, 50, 20},
                      {"w", 0, 60, 20}});
}

TEST(BitmapFont, CellsAreTheWholePartOfTheSheetDividedByTheGrid) {
  BitmapFont narrow(nullptr, 70, 33, std::string("11"), std::string("AB"), 4, 8);
  EXPECT_EQ(narrow.width, 8);
  EXPECT_EQ(narrow.height, 8);
  expectGlyphs(narrow, {{"B", 8, 0, 7}});
  BitmapFont wide(nullptr, 70, 33, std::string("11"), std::string("AB"), 3, 2);
  EXPECT_EQ(wide.width, 35);
  EXPECT_EQ(wide.height, 11);
  expectGlyphs(wide, {{"B", 35, 0, 34}});
  EXPECT_THROW(BitmapFont(nullptr, 70, 33, std::nullopt, std::nullopt, 0, 8), std::invalid_argument);
}

TEST(BitmapFont, MultiByteCharactersPairWithTheDigitAtTheSameCharacterPosition) {
  BitmapFont font(nullptr, 36, 20, std::string("123\n4"), std::string("Äé™\nẼ"), 2, 4);
  expectGlyphs(font, {{"Ä", 0, 0, 8}, {"é", 9, 0, 7}, {"™", 18, 0, 6}, {"Ẽ", 0, 10, 5}});
  EXPECT_EQ(font.glyphOf(U'Ẽ'), font.glyphOf(std::string_view("Ẽ")));
  EXPECT_EQ(font.glyphOf(U'€'), nullptr);
}

TEST(BitmapFont, CleanTextWalksCharactersNotBytes) {
  BitmapFont font(nullptr, 32, 8, std::string(""), std::string("abcé"), 1, 4);
  EXPECT_EQ(font.cleanText("a\nb\tc"), "a\nbc");
  EXPECT_EQ(font.cleanText("é\r™ab"), "é\rab");
  EXPECT_EQ(font.cleanText(""), "");
}
