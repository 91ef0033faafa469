// Interface text through the text cache on a real GL ES 2 context, read back: where each
// alignment puts its text against its point, and one picture of everything the cache and the
// formatters make (both fonts at whole and fractional scales, the alignments at marked points,
// the colour table, a centred counter, a wrapped paragraph) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/Colors.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::Color;
using quorant::Point;
using quorant::Rectangle;
using quorant::Ref;
using quorant::TextAlignment;
using varnel::Colors;
using varnel::Fonts;
using varnel::Game;
using varnel::TextCache;

constexpr int W = 552;
constexpr int H = 414;
constexpr uint32_t BACKGROUND = 0xFFC6C3BCu;
constexpr uint32_t PANEL = 0xFF2B2724u;
constexpr uint32_t MARK = 0xFFE0301Eu;
constexpr uint32_t LIGHT = 0xFFEDE6D6u;

struct TextCachePixels : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  void TearDown() override {
    varnel_test::expectNoShaderErrors();
    // The font sheets got textures of this context.
    Fonts::resetStatics();
    RealGLTest::TearDown();
  }
};

// Dark enough to be black text on the light background.
bool isInk(const varnel_test::Rgba& c) { return std::max({c[0], c[1], c[2]}) < 96; }

// The columns and rows of the band that hold ink.
struct Ink {
  int left = W, right = -1, top = H, bottom = -1;
};
Ink inkIn(const quorant::Image& image, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (isInk(varnel_test::sceneAt(image, x, y))) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// A small cross at a point, drawn over everything.
void mark(quorant::Scene& scene, const Point& p) {
  scene.fillRect(Rectangle(p.x - 3, p.y, 7, 1), Color(MARK));
  scene.fillRect(Rectangle(p.x, p.y - 3, 1, 7), Color(MARK));
}

TEST_F(TextCachePixels, EachAlignmentAtItsPoint) {
  Ref<quorant::Scene> scene = varnel_test::canvas(W, 80, BACKGROUND);
  const Point left(60, 40), centre(276, 40), right(490, 40);
  for (double scale : {2.0, 2.5}) {
    scene->clear();
    scene->draw(TextCache::get("left", "Left", left, nullptr, std::nullopt, scale, TextAlignment::LEFT));
    scene->draw(TextCache::get("centre", "Centre", centre, nullptr, std::nullopt, scale, TextAlignment::CENTER));
    scene->draw(TextCache::get("right", "Right", right, nullptr, std::nullopt, scale, TextAlignment::RIGHT));
    scene->render();
    Ref<quorant::Image> image = scene->toImage();

    const Ink l = inkIn(*image, 0, 0, 200, 80);
    // Smoothing at fractional scales may spill one pixel past the glyph's edge.
    const int spill = scale == 2.0 ? 0 : 1;
    EXPECT_GE(l.left, 60 - spill) << scale << ": left-aligned text starts at its point";
    EXPECT_LE(l.left, 62) << scale;
    EXPECT_GE(l.top, 40 - spill) << scale << ": with its top on the point";
    EXPECT_LE(l.top, 43) << scale;

    const Ink c = inkIn(*image, 200, 0, 360, 80);
    EXPECT_NEAR((c.left + c.right) / 2.0, 276, 3) << scale << ": centred across the point";
    EXPECT_NEAR((c.top + c.bottom) / 2.0, 40, 4) << scale << ": and half its height above it";

    const Ink r = inkIn(*image, 360, 0, W, 80);
    EXPECT_LE(r.right, 490 + spill) << scale << ": right-aligned text ends at its point";
    EXPECT_GE(r.right, 490 - 2 * scale) << scale;
    EXPECT_GE(r.top, 40 - spill) << scale;
  }
}

TEST_F(TextCachePixels, EverythingTheCacheDrawsInOnePicture) {
  Ref<quorant::Scene> scene = varnel_test::canvas(W, H, BACKGROUND);
  // Panels first, drawn at once; the texts queue over them.
  scene->fillRect(Rectangle(0, 206, W, 62), Color(PANEL));
  scene->fillRect(Rectangle(286, 276, 262, 134), Color(PANEL));

  // Both fonts at whole and fractional scales.
  struct Sample {
    const char* id;
    const char* text;
    double scale;
    double x, y;
  };
  const Sample volter[] = {{"v1", "volter x1: The quick brown fox", 1, 8, 6},
                           {"v2", "volter x2: Jumps", 2, 8, 20},
                           {"v25", "x2.5: Smooth", 2.5, 8, 44},
                           {"v4", "x4: Big", 4, 8, 72}};
  const Sample basis[] = {{"b1", "basis33 x1: console", 1, 290, 6},
                          {"b2", "x2: chat", 2, 290, 22},
                          {"b25", "x2.5: Ümlaut", 2.5, 290, 52},
                          {"b4", "x4: 42", 4, 290, 90}};
  for (const Sample& s : volter)
    scene->draw(TextCache::get(s.id, s.text, Point(s.x, s.y), nullptr, std::nullopt, s.scale));
  for (const Sample& s : basis)
    scene->draw(TextCache::get(s.id, s.text, Point(s.x, s.y), Fonts::get_basis33(), std::nullopt, s.scale));

  // The alignments at marked points.
  const Point left(40, 172), centre(276, 172), right(512, 172);
  scene->draw(TextCache::get("alignLeft", "LEFT", left, nullptr, Color(0xFF1E3C8Cu), 2.0, TextAlignment::LEFT));
  scene->draw(TextCache::get("alignCentre", "CENTER", centre, nullptr, Color(0xFF1E3C8Cu), 2.0, TextAlignment::CENTER));
  scene->draw(TextCache::get("alignRight", "RIGHT", right, nullptr, Color(0xFF1E3C8Cu), 2.0, TextAlignment::RIGHT));

  // The colour table: a framed swatch of each tint and its name.
  int i = 0;
  for (const std::string& id : Colors::colors.keys()) {
    const quorant::Dyn c = Colors::colors.get(id);
    Color tint;
    tint.fromRGB(c.get(Colors::KEY_R).asFloat(), c.get(Colors::KEY_G).asFloat(), c.get(Colors::KEY_B).asFloat());
    const double x = 8 + (i % 6) * 91;
    const double y = 212 + (i / 6) * 18;
    scene->fillRect(Rectangle(x - 1, y - 1, 12, 12), Color(LIGHT));
    scene->fillRect(Rectangle(x, y, 10, 10), tint);
    scene->draw(
        TextCache::get("color" + id, c.get(Colors::KEY_NAME).asString(), Point(x + 15, y), nullptr, Color(LIGHT)));
    ++i;
  }

  // A counter that counts up under one id, centred at its point, with a label.
  const Point counterAt(140, 330);
  for (int n = 0; n <= 120; n += 7)
    TextCache::get("counter", quorant::cat(n), counterAt, nullptr, std::nullopt, 2.5, TextAlignment::CENTER);
  scene->draw(TextCache::get("counter", Game::secondsToString(125), counterAt, nullptr, std::nullopt, 2.5,
                             TextAlignment::CENTER));
  scene->draw(TextCache::get("counterLabel", "centred countdown", Point(140, 356), nullptr, std::nullopt, 1.0,
                             TextAlignment::CENTER));

  // A paragraph wrapped to the panel in the console font.
  const std::string wrapped = Game::wordWrap(
      "Wrapped text breaks at the last space that fits.\rA new paragraph starts a new line, and "
      "averyveryveryveryverylongwordwithoutanyspaces is cut.\r\rEmpty paragraphs vanish.",
      *Fonts::get_basis33(), 250);
  scene->draw(TextCache::get("paragraph", wrapped, Point(292, 282), Fonts::get_basis33(), Color(LIGHT), 1.0));

  scene->render();
  for (const Point& p : {left, centre, right, counterAt}) mark(*scene, p);
  Ref<quorant::Image> image = scene->toImage();
  const std::string path = varnel_test::savePicture(*image, "ui-text-cache.png");
  EXPECT_NE(path, "");

  // The counter's ink is centred across its point.
  const Ink counter = inkIn(*image, 60, 300, 220, 350);
  EXPECT_NEAR((counter.left + counter.right) / 2.0, 140, 3);
  // Every line of the paragraph fits its width.
  std::vector<std::string> lines{""};
  for (char ch : wrapped) {
    if (ch == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(ch);
  }
  EXPECT_GE(lines.size(), 6u);
  for (const std::string& line : lines) EXPECT_LT(static_cast<int>(quorant::utf8Length(line)) * 7, 250) << line;
}

}  // namespace
