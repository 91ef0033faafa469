// A focused text field drawn on a real GL ES 2 context and read back: the text clipped to the
// box, the selection and the caret in the inverse of the colours beneath them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "platform/Timers.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Image.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Scene.hpp"
#include "support/FreshShaderCaches.hpp"

namespace {

using quorant::makeRef;
using quorant::Ref;
using varnel_test::Rgba;

struct FieldPixels : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  void TearDown() override {
    quorant::InputField::focus = nullptr;
    platform::Timers::reset();
    RealGLTest::TearDown();
  }
};

// "." the background, "#" the text, "S" the background inverted, "s" the text inverted, "?"
// anything else.
std::vector<std::string> picture(const quorant::Image& image, int w, int h) {
  const Rgba background{32, 64, 128, 255}, text{255, 160, 32, 255};
  const Rgba inverseBackground{223, 191, 127, 255}, inverseText{0, 95, 223, 255};
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const Rgba c = varnel_test::sceneAt(image, x, y);
      using varnel_test::near;
      row += near(c, background)          ? '.'
             : near(c, text)              ? '#'
             : near(c, inverseBackground) ? 'S'
             : near(c, inverseText)       ? 's'
                                          : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(FieldPixels, AFocusedFieldShowsItsSelectionAndCaretInInverseColours) {
  // In cells 4 x 5: "abacab" is 16 pixels wide in a 12-pixel box at (2, 2): the view scrolled to the end when
  // the field was made, and the caret at index 4 is still in view there.
  auto text =
      makeRef<quorant::BitmapFontEntity>(varnel_test::blockFont(5), std::string("abacab"), quorant::Color(0xFFFFA020u));
  quorant::InputField field(text, quorant::Point(12, 5));
  field.transform.translate(2, 2);
  field.set_focused(true);
  field.setSelection(2, 4);

  Ref<quorant::Scene> scene = varnel_test::canvas(18, 9, 0xFF204080u);
  field.update(scene.get());
  scene->render();
  Ref<quorant::Image> image = scene->toImage();
  varnel_test::savePicture(*image, "input-field-selection.png");
  EXPECT_EQ(field.scrollPosition.x, 4);
  // The box spans x 2 to 13. "ab" and the edge of "a" lie left of it, clipped; the selection
  // ("ac", x 2 to 7) and the caret before the second "a" (x 8) invert what lies beneath them.
  EXPECT_EQ(picture(*image, 18, 9), (std::vector<std::string>{
                                        "..................",
                                        "..................",
                                        "..SssSssS##.#.....",
                                        "..SssSSSS##.#.....",
                                        "..SssSSSS##.#.....",
                                        "..SssSSSS##.#.....",
                                        "..SssSssS##.#.....",
                                        "..................",
                                        "..................",
                                    }));

  // The same field eight times as large, for a person to look at: the whole field scales.
  field.transform.reset();
  field.transform.scale(8, 8);
  field.transform.translate(16, 16);
  Ref<quorant::Scene> large = varnel_test::canvas(144, 72, 0xFF204080u);
  field.update(large.get());
  large->render();
  Ref<quorant::Image> largeImage = large->toImage();
  varnel_test::savePicture(*largeImage, "input-field-selection-x8.png");
  const std::vector<std::string> small = picture(*image, 18, 9);
  const std::vector<std::string> scaled = picture(*largeImage, 144, 72);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 18; ++x) EXPECT_EQ(scaled[y * 8 + 4][x * 8 + 4], small[y][x]) << x << "," << y;
  field.set_focused(false);
}

}  // namespace
