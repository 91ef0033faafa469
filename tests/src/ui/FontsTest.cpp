/*
 * Checks the two bitmap fonts that Fonts makes on first request and then keeps: where glyphs sit
 * on the sheets, how far they advance, and which image the font draws from. The fonts live in
 * statics shared by the tests, so each test that asks for one first calls resetStatics to have it
 * made afresh. The last test also depends on what AssetManager holds at the moment a font is made,
 * so it resets that too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Text.hpp"
#include "ui/FontLayouts.hpp"
#include "ui/Fonts.hpp"

using varnel::Fonts;

namespace {

// A character the font lacks gives -1 three times, so presence and absence are both checked by
// comparing one tuple.
std::tuple<int, int, int> cell(const quorant::BitmapFont& font, const char* ch) {
  const auto* g = font.glyphOf(std::string_view(ch));
  if (!g) return {-1, -1, -1};
  return {g->x, g->y, g->backOffset};
}

}  // namespace

TEST(Fonts, VolterIsProportionalIn9By10Cells) {
  Fonts::resetStatics();
  auto volter = Fonts::get_volter();
  EXPECT_EQ(volter, Fonts::get_volter()) << "made once";
  EXPECT_EQ(volter->width, 9);
  EXPECT_EQ(volter->height, 10);
  EXPECT_EQ(volter->defaultKerning, 9);
  EXPECT_EQ(volter->glyphs.size(), 162u);
  EXPECT_EQ(cell(*volter, "A"), std::make_tuple(0, 0, 6));
  EXPECT_EQ(cell(*volter, " "), std::make_tuple(18, 30, 5));
  // Cell positions are in pixels: x 63 is column 63 / 9 = 7, the last of the eight in a 72 pixel
  // wide sheet, and y 240 is row 240 / 10 = 24.
  EXPECT_EQ(cell(*volter, "ÿ"), std::make_tuple(63, 240, 6));
  EXPECT_EQ(cell(*volter, "™"), std::make_tuple(0, 140, 8));
  EXPECT_EQ(cell(*volter, "•"), std::make_tuple(9, 140, 5));
  EXPECT_EQ(cell(*volter, "Ẽ"), std::make_tuple(45, 170, 6));
  EXPECT_EQ(cell(*volter, "i"), std::make_tuple(0, 50, 2));
  EXPECT_EQ(cell(*volter, "€"), std::make_tuple(-1, -1, -1));
  // Both start outside the expected range of 2 to 8, so the glyphs themselves must set them; "i"
  // has the 2 and "™" the 8.
  int least = 99, most = 0;
  for (const auto& [ch, g] : volter->glyphs) {
    least = std::min(least, g.backOffset);
    most = std::max(most, g.backOffset);
    EXPECT_EQ(g.frontOffset, 1);
  }
  EXPECT_EQ(least, 2);
  EXPECT_EQ(most, 8);
}

TEST(Fonts, Basis33IsFixedWidthIn8By14Cells) {
  Fonts::resetStatics();
  auto basis = Fonts::get_basis33();
  EXPECT_EQ(basis, Fonts::get_basis33());
  EXPECT_EQ(basis->width, 8);
  EXPECT_EQ(basis->height, 14);
  EXPECT_EQ(basis->glyphs.size(), 160u);
  EXPECT_EQ(cell(*basis, "0"), std::make_tuple(0, 112, 7));
  EXPECT_EQ(cell(*basis, "Ÿ"), std::make_tuple(0, 280, 7));
  EXPECT_EQ(cell(*basis, "™"), std::make_tuple(-1, -1, -1));
  EXPECT_EQ(cell(*basis, "•"), std::make_tuple(-1, -1, -1));
  EXPECT_EQ(cell(*basis, "€"), std::make_tuple(-1, -1, -1));
  // One glyph with another offset would break the wrapping tests, which count 7 pixels a
  // character.
  for (const auto& [ch, g] : basis->glyphs) EXPECT_EQ(g.backOffset, 7) << ch;
  Fonts::resetStatics();
}

TEST(Fonts, LayoutsAndTrimsHaveOneShape) {
  using namespace varnel::FontLayouts;
  EXPECT_EQ(quorant::utf8Length(VOLTER_LAYOUT), 186u);
  EXPECT_EQ(quorant::utf8Length(basis33Layout()), 184u);
  for (auto [layout, trims] : {std::pair<std::string, std::string>{VOLTER_LAYOUT, VOLTER_TRIMS},
                               std::pair<std::string, std::string>{basis33Layout(), basis33Trims()}}) {
    // Compared by code point, since characters such as "ÿ" take several bytes and byte positions
    // in the two strings would drift apart.
    const auto l = quorant::utf8Codepoints(layout);
    const auto t = quorant::utf8Codepoints(trims);
    // Must stop the test on a mismatch, because the loop indexes both by the length of the first.
    ASSERT_EQ(l.size(), t.size());
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i] == U'\n', t[i] == U'\n') << i;
  }
}

TEST(Fonts, EachFontDrawsFromItsSheetTheCachedOneOnceItHasArrived) {
  // Without the cache's copy the embedded sheet is decoded on the spot.
  quorant::AssetManager::reset();
  Fonts::resetStatics();
  quorant::Ref<quorant::Image> volterSheet = Fonts::get_volter()->image;
  ASSERT_TRUE(volterSheet && volterSheet->data);
  EXPECT_EQ(volterSheet->data->width, 72);
  EXPECT_EQ(volterSheet->data->height, 320);
  ASSERT_TRUE(Fonts::get_basis33()->image && Fonts::get_basis33()->image->data);
  EXPECT_EQ(Fonts::get_basis33()->image->data->height, 448);
  // "A" has ink in its cell, the first column of the cell is clear.
  EXPECT_EQ(volterSheet->getPixel32(0, 5) >> 24, 0u);

  // With the cache's copy (start-up loads both under their ids), the fonts share it.
  Fonts::resetStatics();
  quorant::Ref<quorant::Image> cached = quorant::AssetManager::loadImage(Fonts::VOLTER_PATH, Fonts::VOLTER_ID);
  // The image's pixels are looked at only once decoding has ended and the work posted to the main
  // thread has run, in that order.
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  ASSERT_TRUE(cached->data);
  EXPECT_EQ(Fonts::get_volter()->image, cached);
  Fonts::resetStatics();
  quorant::AssetManager::reset();
  platform::MainThread::reset();
}
