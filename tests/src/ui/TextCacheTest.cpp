// The text cache on the recording GL: what a request makes, keeps and changes of its entity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "shader/ScaledText.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/RecordingGL.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::BitmapFontEntity;
using quorant::Color;
using quorant::Point;
using quorant::Ref;
using quorant::TextAlignment;
using varnel::Fonts;
using varnel::TextCache;
using varnel_test::uniformOf;

Point positionOf(const BitmapFontEntity& e) { return Point(e.transform.getX(), e.transform.getY()); }

// Each test starts and ends with an empty cache and fresh programs on its own recording GL; the
// cache empties with the shader caches, before the context goes.
struct TextCacheTest : testing::Test {
  varnel_test::GLTestContext gl;
  varnel_test::FreshShaderCaches fresh;

  static bool drawsWholeScales(const BitmapFontEntity& e) {
    return e.shaderProgram == quorant::shader::BasicFont::getShader(quorant::shader::BlendMode::NORMAL);
  }
  static bool drawsSmoothed(const BitmapFontEntity& e) {
    return e.shaderProgram == varnel::shader::ScaledText::getShader();
  }
};

TEST_F(TextCacheTest, OneEntityPerIdMadeOnceInVolterAndBlack) {
  Ref<BitmapFontEntity> first = TextCache::get("label", "Hi");
  EXPECT_EQ(first->font, Fonts::get_volter());
  EXPECT_TRUE(first->color.equals(Color(0xFF000000u))) << "black, not the engine's white";
  EXPECT_EQ(first->text, "Hi");
  EXPECT_TRUE(drawsWholeScales(*first));
  EXPECT_EQ(first->calculatedWidth, 8);
  EXPECT_EQ(first->calculatedHeight, 10);

  // Later requests bring the same entity up to date; a later font is ignored, a later request
  // without a colour keeps the one applied last.
  Ref<BitmapFontEntity> again = TextCache::get("label", "Hello", std::nullopt, Fonts::get_basis33());
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->text, "Hello");
  EXPECT_EQ(first->font, Fonts::get_volter());
  TextCache::get("label", "Hello", std::nullopt, nullptr, Color(0xFFFF0000u));
  EXPECT_EQ(uniformOf(*first, "color"), (std::vector<double>{1, 0, 0, 1}));
  TextCache::get("label", "Hello");
  EXPECT_TRUE(first->color.equals(Color(0xFFFF0000u)));
  EXPECT_TRUE(TextCache::entityCache.at("label").color.equals(Color(0xFFFF0000u)));

  // A first request with a colour and a font takes them.
  Ref<BitmapFontEntity> chat = TextCache::get("chat", "gg", std::nullopt, Fonts::get_basis33(), Color(0xFF00FF00u));
  EXPECT_NE(chat, first);
  EXPECT_EQ(chat->font, Fonts::get_basis33());
  EXPECT_TRUE(chat->color.equals(Color(0xFF00FF00u)));
  EXPECT_EQ(TextCache::entityCache.size(), 2u);
}

TEST_F(TextCacheTest, TheProgramSwitchesOnlyWhenTheScaleCrossesBetweenWholeAndFractional) {
  const Point at(10, 20);
  Ref<BitmapFontEntity> e = TextCache::get("scaled", "abc", at, nullptr, std::nullopt, 2.0);
  EXPECT_TRUE(drawsWholeScales(*e));
  EXPECT_TRUE(uniformOf(*e, "aliasBleed").empty());
  EXPECT_EQ(TextCache::entityCache.at("scaled").scale, 2.0);

  TextCache::get("scaled", "abc", at, nullptr, std::nullopt, 2.5);
  EXPECT_TRUE(drawsSmoothed(*e));
  EXPECT_EQ(uniformOf(*e, "aliasBleed"), std::vector<double>{0.75}) << "half the default 1.5";
  EXPECT_EQ(uniformOf(*e, "color"), (std::vector<double>{0, 0, 0, 1})) << "the colour follows the switch";

  // Fractional to fractional: the program stays, and a new alias bleed is only stored.
  TextCache::get("scaled", "abc", at, nullptr, std::nullopt, 3.5, std::nullopt, 3.0);
  EXPECT_TRUE(drawsSmoothed(*e));
  EXPECT_EQ(uniformOf(*e, "aliasBleed"), std::vector<double>{0.75});
  EXPECT_EQ(TextCache::entityCache.at("scaled").aliasBleed, 3.0);

  TextCache::get("scaled", "abc", at, nullptr, std::nullopt, 4.0);
  EXPECT_TRUE(drawsWholeScales(*e));
  EXPECT_EQ(e->transform.values[0], 4.0);

  // The stored alias bleed reaches the uniform at the next switch to smoothing.
  TextCache::get("scaled", "abc", at, nullptr, std::nullopt, 0.5);
  EXPECT_TRUE(drawsSmoothed(*e));
  EXPECT_EQ(uniformOf(*e, "aliasBleed"), std::vector<double>{1.5});

  // A request without a scale keeps the scale and the program.
  TextCache::get("scaled", "abc", at);
  EXPECT_TRUE(drawsSmoothed(*e));
  EXPECT_EQ(e->transform.values[0], 0.5);
}

TEST_F(TextCacheTest, AlignmentOffsetsAtAPointInScenePixels) {
  // "Hi" is 8 x 10 font pixels; at scale 2 it is 16 x 20.
  struct Case {
    const char* id;
    TextAlignment alignment;
    std::optional<double> scale;
    Point expected;
  };
  const Case cases[] = {
      {"left", TextAlignment::LEFT, 2.0, Point(100, 50)},
      {"center", TextAlignment::CENTER, 2.0, Point(100, 40)},
      {"right", TextAlignment::RIGHT, 2.0, Point(84, 50)},
      {"centerUnscaled", TextAlignment::CENTER, std::nullopt, Point(100, 50)},
      {"rightUnscaled", TextAlignment::RIGHT, std::nullopt, Point(100, 50)},
  };
  for (const Case& c : cases) {
    Ref<BitmapFontEntity> e = TextCache::get(c.id, "Hi", Point(100, 50), nullptr, std::nullopt, c.scale, c.alignment);
    EXPECT_EQ(positionOf(*e).x, c.expected.x) << c.id;
    EXPECT_EQ(positionOf(*e).y, c.expected.y) << c.id;
    EXPECT_EQ(e->transform.values[0], c.scale.value_or(1)) << c.id;
    // Asked again unchanged, it stays where it is.
    TextCache::get(c.id, "Hi", Point(100, 50), nullptr, std::nullopt, c.scale, c.alignment);
    EXPECT_EQ(positionOf(*e).y, c.expected.y) << c.id << " again";
  }

  // Without a scale the offset is zero even after an earlier scale; the scale stays.
  Ref<BitmapFontEntity> e =
      TextCache::get("center", "Hi", Point(100, 50), nullptr, std::nullopt, std::nullopt, TextAlignment::CENTER);
  EXPECT_EQ(positionOf(*e).y, 50);
  EXPECT_EQ(e->transform.values[0], 2.0);

  // Moved by a new point, at the same scale.
  TextCache::get("right", "Hi", Point(200, 60), nullptr, std::nullopt, 2.0, TextAlignment::RIGHT);
  EXPECT_EQ(positionOf(*TextCache::entityCache.at("right").entity).x, 184);
  EXPECT_EQ(positionOf(*TextCache::entityCache.at("right").entity).y, 60);

  // A new scale without a point rescales where the entity stands.
  Ref<BitmapFontEntity> left = TextCache::get("left", "Hi", std::nullopt, nullptr, std::nullopt, 3.0);
  EXPECT_EQ(positionOf(*left).x, 100);
  EXPECT_EQ(left->transform.values[5], 3.0);
}

TEST_F(TextCacheTest, ACentredCounterAtAFixedPointStaysCentred) {
  const Point at(276, 100);
  for (const char* text : {"9", "10", "99", "100", "1\n2", "7"}) {
    Ref<BitmapFontEntity> e = TextCache::get("counter", text, at, nullptr, std::nullopt, 2.5, TextAlignment::CENTER);
    EXPECT_EQ(positionOf(*e).x, 276) << text;
    EXPECT_EQ(positionOf(*e).y, 100 - 2.5 * e->calculatedHeight * 0.5) << text << ": half its height up, once";
  }
}

TEST_F(TextCacheTest, AnAlignmentChangeShowsAfterTheNextTextChange) {
  Ref<BitmapFontEntity> e = TextCache::get("title", "Play");
  const double before = e->quadTopLeft(0)->x;
  TextCache::get("title", "Play", std::nullopt, nullptr, std::nullopt, std::nullopt, TextAlignment::CENTER);
  EXPECT_EQ(e->textAlignment, TextAlignment::CENTER);
  EXPECT_EQ(e->quadTopLeft(0)->x, before) << "the old layout stays";
  TextCache::get("title", "Play!", std::nullopt, nullptr, std::nullopt, std::nullopt, TextAlignment::CENTER);
  EXPECT_LT(e->quadTopLeft(0)->x, 0) << "laid out centred on x 0";
}

TEST_F(TextCacheTest, TwoQueuedDrawsOfOneIdShowTheSecondText) {
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(64, 32, Color(0xFFFFFFFFu));
  scene->draw(TextCache::get("tip", "first", Point(0, 0)));
  scene->draw(TextCache::get("tip", "second", Point(0, 16)));
  for (const Ref<quorant::Entity>& queued : scene->get_renderQueue()) {
    auto* text = dynamic_cast<BitmapFontEntity*>(queued.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "second");
    EXPECT_EQ(text->transform.getY(), 16);
  }
  EXPECT_EQ(scene->get_renderQueue().size(), 2u);
}

TEST_F(TextCacheTest, AnUnchangedRequestChangesNothing) {
  Ref<BitmapFontEntity> e =
      TextCache::get("hud", "42", Point(5, 6), nullptr, Color(0xFFFFFFFFu), 2.5, TextAlignment::RIGHT, 1.0);
  const quorant::Matrix4 transform = e->transform;
  const auto uniforms = e->uniforms.size();
  gl.gl.take();
  for (int i = 0; i < 3; ++i)
    TextCache::get("hud", "42", Point(5, 6), nullptr, Color(0xFFFFFFFFu), 2.5, TextAlignment::RIGHT, 1.0);
  EXPECT_EQ(e->transform.values, transform.values);
  EXPECT_EQ(e->uniforms.size(), uniforms);
  EXPECT_TRUE(gl.gl.take().empty()) << "no GL work";
}

TEST_F(TextCacheTest, TheCacheEmptiesWithTheShaderCaches) {
  TextCache::get("a", "a");
  TextCache::get("b", "b");
  quorant::shader::ShaderCaches::reset();
  EXPECT_TRUE(TextCache::entityCache.empty());
}

}  // namespace
