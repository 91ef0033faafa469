// Text drawn on a real GL ES 2 context (SDL's offscreen driver) and read back: a wrapped, centred
// paragraph in a tiny font whose glyphs can be told apart pixel by pixel, with and without a mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "support/FreshShaderCaches.hpp"

namespace {

using quorant::BitmapFont;
using quorant::BitmapFontEntity;
using quorant::Image;
using quorant::makeRef;
using quorant::Ref;
using varnel_test::Rgba;

struct TextPixels : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
};

// The scene read back as text: "#" for the tint, "." for the background, "?" for anything else.
std::vector<std::string> picture(const Image& image, int w, int h, const Rgba& tint) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const Rgba c = varnel_test::sceneAt(image, x, y);
      row += varnel_test::near(c, tint) ? '#' : varnel_test::near(c, Rgba{0, 0, 0, 255}) ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(TextPixels, AWrappedCentredParagraphWithAndWithoutAMask) {
  // Wrapped at 10 pixels: "ab ", "ca ", "cab", each centred on x 0 on the advances of its inked
  // characters (5, 6 and 8 pixels), one 3-pixel line under the other. The entity stands at (5, 1).
  auto text = makeRef<BitmapFontEntity>(varnel_test::blockFont(3), std::string("ab ca cab"),
                                        quorant::Color(0xFFFFA020u), quorant::TextAlignment::CENTER);
  text->setWordWrap(10);
  ASSERT_EQ(text->lines, (std::vector<int32_t>{0, 3, 6}));
  text->transform.translate(5, 1, 0);
  const Rgba tint{255, 160, 32, 255};

  Ref<quorant::Scene> scene = varnel_test::canvas(10, 11);
  scene->draw(text);
  scene->render();
  EXPECT_EQ(picture(*scene->toImage(), 10, 11, tint), (std::vector<std::string>{
                                                          "..........",
                                                          "...##.#...",
                                                          "...##.#...",
                                                          "...##.#...",
                                                          "..##.##...",
                                                          ".....##...",
                                                          "..##.##...",
                                                          ".##.##.#..",
                                                          "....##.#..",
                                                          ".##.##.#..",
                                                          "..........",
                                                      }));

  // The mask in the entity's own pixels: x from -1 up to 3, y from 2 up to 7; its left and top
  // edges are inside, its right and bottom edges outside. Glyphs on its edge show in part.
  text->set_mask(quorant::Rectangle(-1, 2, 4, 5));
  scene->clear();
  scene->draw(text);
  scene->render();
  EXPECT_EQ(picture(*scene->toImage(), 10, 11, tint), (std::vector<std::string>{
                                                          "..........",
                                                          "..........",
                                                          "..........",
                                                          "....#.#...",
                                                          ".....##...",
                                                          ".....##...",
                                                          ".....##...",
                                                          "....##.#..",
                                                          "..........",
                                                          "..........",
                                                          "..........",
                                                      }));

  // No mask again: everything shows, and typing at the end draws the new glyph where the
  // layout says.
  text->set_mask(std::nullopt);
  text->insertText("b");
  scene->clear();
  scene->draw(text);
  scene->render();
  const std::vector<std::string> typed = picture(*scene->toImage(), 10, 11, tint);
  EXPECT_EQ(typed[7], "##.##.#.#.") << "\"cabb\" centred on its 10 pixels";
  EXPECT_EQ(typed[1], "...##.#...");
}

}  // namespace
