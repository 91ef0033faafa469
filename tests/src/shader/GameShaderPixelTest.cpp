// The game's shaders on a real GL ES 2 context (SDL's offscreen driver), drawn through quad pools
// and checked by the pixels they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "../../quorant/QuadValues.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "shader/BlockShader.hpp"
#include "shader/GradientRadialMultiple.hpp"
#include "shader/LightingShader.hpp"
#include "shader/ParticleShader.hpp"
#include "shader/ScaledText.hpp"
#include "shader/TwoTexture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::GLCall;
using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using quorant::Vector3;
using varnel_test::near;
using varnel_test::Rgba;
using varnel_test::show;
using varnel_test::sixTimes;
using varnel_test::Values;

Ref<Image> row(const std::vector<uint32_t>& argb) {
  auto image = makeRef<Image>(static_cast<double>(argb.size()), 1);
  for (size_t x = 0; x < argb.size(); ++x) image->setPixel(static_cast<int32_t>(x), 0, argb[x]);
  return image;
}

// A compile or link failure of any program drawn fails the test.
struct GameShaderPixels : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  void TearDown() override {
    varnel_test::expectNoShaderErrors();
    RealGLTest::TearDown();
  }

  // A block-shader pool over `texture`, its quads blending as premultiplied colour.
  static Ref<QuadPoolEntity> blockPool(const Ref<Image>& texture) {
    auto pool =
        makeRef<QuadPoolEntity>(texture, std::nullopt, varnel::shader::BlockShader::getShader(),
                                QuadPoolEntity::AttribValues{{"color", Values(24, 1)}, {"colorOffset", Values(24, 0)}});
    pool->isTransparent = true;
    return pool;
  }
};

TEST_F(GameShaderPixels, EveryGameProgramCompilesAndLinks) {
  using namespace varnel::shader;
  for (size_t i = 0; i < quorant::shader::BlendFormula::MODE_COUNT; ++i) {
    BlockShader::getShader(static_cast<BlendMode>(i));
    TwoTexture::getShader(static_cast<BlendMode>(i));
  }
  ScaledText::getShader();
  LightingShader::getShader();
  // The tiny term that reads texClip survives compilation with the precision the engine asks.
  EXPECT_NE(GradientRadialMultiple::getShader()->findAttrib("texClip")->location, -1);
  EXPECT_FALSE(varnel_test::traced("couldn't be found"));
}

TEST_F(GameShaderPixels, BlockShaderTintsAndOffsetsEachQuadByItsVertexValues) {
  // Texels: opaque white, opaque mid grey, transparent, half-transparent white.
  auto pool = blockPool(row({0xFFFFFFFFu, 0xFF808080u, 0x00000000u, 0x80FFFFFFu}));
  struct Case {
    int texel;
    Values color, offset;
    Rgba expected;
  };
  const Case cases[] = {
      {0, {1, 1, 1, 1}, {0, 0, 0, 0}, {255, 255, 255, 255}},
      {0, {1, 1, 1, 0.5}, {0, 0, 0, 0}, {128, 128, 128, 128}},  // the drawn alpha halves
      {0, {1, 0, 0, 1}, {0, 0, 0, 0}, {255, 0, 0, 255}},
      {1, {1, 1, 1, 1}, {0.2, 0, 0, 0}, {179, 128, 128, 255}},  // 0.2 added to red
      {0, {1, 1, 1, 1}, {0.2, 0, 0, 0}, {255, 255, 255, 255}},  // clamped to 1
      {2, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},            // 0 / 0 alpha stays transparent
      {2, {1, 1, 1, 1}, {0, 0.2, 0, 0.2}, {0, 0, 0, 0}},        // an offset never paints it
      {1, {0, 0, 0, 0}, {0, 0.2, 0, 0.4}, {0, 51, 0, 102}},     // a flat fill: the offset alone
      {3, {0, 0, 0, 5}, {0.2, 0, 0, 0}, {51, 0, 0, 255}},       // a panel made opaque takes it whole
  };
  const int n = static_cast<int>(std::size(cases));
  for (int k = 0; k < n; ++k) {
    const QuadPoolEntity::AttribValues values{{"color", sixTimes(cases[k].color)},
                                              {"colorOffset", sixTimes(cases[k].offset)}};
    pool->addQuad(Vector3(k * 4, 0, 0), Point(cases[k].texel, 0), Point(1, 1), true, Point(4, 4), nullptr, nullptr,
                  &values);
  }
  auto scene = varnel_test::canvas(n * 4, 4, 0x00000000u);
  scene->draw(pool);
  gl.gl().resetCounts();
  scene->render();
  EXPECT_EQ(gl.gl().calls(GLCall::DRAW_ARRAYS), 1u) << "one pool, one draw, each quad its own colour";
  Ref<Image> image = scene->toImage();
  for (int k = 0; k < n; ++k) {
    const Rgba got = varnel_test::sceneAt(*image, k * 4 + 1, 2);
    EXPECT_TRUE(near(got, cases[k].expected)) << "case " << k << ": " << show(got);
  }
}

// Every textured program of the game offsets a texel in proportion to what it covers: a mid
// grey texel at alpha 1, 0.5 and 0 under an offset, over an opaque backdrop. At alpha 1 the
// pixel is today's (grey plus the offset), at 0 the backdrop exactly, at 0.5 half the offset
// over the half-covered backdrop; the text program covers what its sharpening leaves.
TEST_F(GameShaderPixels, TheColourOffsetCoversWhatTheTexelCovers) {
  using namespace varnel::shader;
  const double alphas[] = {1, 0.5, 0};
  auto texels = row({0xFF808080u, 0x80808080u, 0x00808080u});
  const Values offset = {0.2, 0.1, 0, 0.2};
  constexpr uint32_t BACKDROP = 0xFF204060u;
  const Rgba backdrop = {0x20, 0x40, 0x60, 255};
  // The premultiplied colour and coverage a program draws from the grey at alpha a.
  struct Drawn {
    double colour, cover;
  };
  const auto plain = [](double a) { return Drawn{128 / 255.0 * a, a}; };
  const auto sharpened = [](double a) {
    return Drawn{std::sqrt(std::max(0.0, 128 / 255.0 * a - 0.25)), std::sqrt(std::max(0.0, a - 0.25))};
  };
  struct Program {
    const char* name;
    std::function<Ref<QuadPoolEntity>()> pool;
    std::function<Drawn(double)> drawn;
  };
  const QuadPoolEntity::AttribValues offsetEverywhere{{"colorOffset", sixTimes(offset)}};
  const Program programs[] = {
      {"block", [&] { return blockPool(texels); }, plain},
      {"two-texture, second texture",
       [&] {
         auto pool = makeRef<QuadPoolEntity>(
             row({0xFFFFFFFFu}), std::nullopt, TwoTexture::getShader(),
             QuadPoolEntity::AttribValues{
                 {"color", Values(24, 1)}, {"colorOffset", Values(24, 0)}, {"texBlend", Values(6, 1)}});
         pool->setTextureBuffer("texture2", texels);
         pool->setUniform("texSize2", {3, 1});
         return pool;
       },
       plain},
      {"scaled text",
       [&] {
         auto pool = makeRef<QuadPoolEntity>(texels, std::nullopt, ScaledText::getShader());
         pool->setUniform("aliasBleed", 0.0);  // each quad its own texel
         pool->useColorUniforms = true;        // as the text pools do
         pool->setColorOffset(offset[0], offset[1], offset[2], offset[3]);
         return pool;
       },
       sharpened},
  };
  for (const Program& program : programs) {
    Ref<QuadPoolEntity> pool = program.pool();
    pool->isTransparent = true;
    for (int k = 0; k < 3; ++k)
      pool->addQuad(Vector3(k * 4, 0, 0), Point(k, 0), Point(1, 1), true, Point(4, 4), nullptr, nullptr,
                    pool->extraAttribsNamesAndDefaults().count("colorOffset") ? &offsetEverywhere : nullptr);
    auto scene = varnel_test::canvas(12, 4, BACKDROP);
    scene->draw(pool);
    Ref<Image> image = scene->toImage();
    for (int k = 0; k < 3; ++k) {
      const Drawn d = program.drawn(alphas[k]);
      const double cover = std::min(1.0, d.cover + offset[3] * d.cover);
      Rgba expected;
      for (int c = 0; c < 3; ++c) {
        const double own = std::min(1.0, d.colour + offset[static_cast<size_t>(c)] * d.cover);
        expected[static_cast<size_t>(c)] =
            static_cast<int>(std::lround(255 * own + backdrop[static_cast<size_t>(c)] * (1 - cover)));
      }
      expected[3] = 255;
      const Rgba got = varnel_test::sceneAt(*image, k * 4 + 1, 2);
      if (alphas[k] == 0)
        EXPECT_EQ(got, backdrop) << program.name << ": a transparent texel leaves the backdrop";
      else
        EXPECT_TRUE(near(got, expected, 2))
            << program.name << " at alpha " << alphas[k] << ": " << show(got) << " not " << show(expected);
    }
  }
}

// The particle program is the texel times the tint and leaves the clamp to the 8-bit target: a
// tint outside [0, 1] (a record's colour) saturates there instead of wrapping round.
TEST_F(GameShaderPixels, TheParticleProgramsTintSaturatesAtTheTarget) {
  // Texels: opaque white, opaque mid grey.
  auto pool = makeRef<QuadPoolEntity>(row({0xFFFFFFFFu, 0xFF808080u}), std::nullopt,
                                      varnel::shader::ParticleShader::getShader(),
                                      QuadPoolEntity::AttribValues{{"color", Values(24, 1)}});
  pool->isTransparent = true;
  struct Case {
    int texel;
    Values color;
    Rgba expected;
  };
  const Case cases[] = {
      {0, {1, 1, 1, 1}, {255, 255, 255, 255}},    {0, {2, 1, 0.5, 1}, {255, 255, 128, 255}},  // red over 1 stays at 255
      {1, {1.5, -0.5, 1, 1}, {192, 0, 128, 255}},  // a negative channel stays at 0
      {0, {1, 1, 1, 2}, {255, 255, 255, 255}},     // alpha over 1 as well
      {0, {1, 0, 0, 0.5}, {128, 0, 0, 128}},
  };
  const int n = static_cast<int>(std::size(cases));
  for (int k = 0; k < n; ++k) {
    const QuadPoolEntity::AttribValues values{{"color", sixTimes(cases[k].color)}};
    pool->addQuad(Vector3(k * 4, 0, 0), Point(cases[k].texel, 0), Point(1, 1), true, Point(4, 4), nullptr, nullptr,
                  &values);
  }
  auto scene = varnel_test::canvas(n * 4, 4, 0x00000000u);
  scene->draw(pool);
  Ref<Image> image = scene->toImage();
  for (int k = 0; k < n; ++k) {
    const Rgba got = varnel_test::sceneAt(*image, k * 4 + 1, 2);
    EXPECT_TRUE(near(got, cases[k].expected)) << "case " << k << ": " << show(got);
  }
}

TEST_F(GameShaderPixels, BlockShaderSamplesHalfATexelInsideTheClip) {
  // Red, green, blue, white; a two-texel clip (green, blue) and a one-texel clip (blue), each
  // stretched over 8 pixels: the neighbours never bleed in.
  auto pool = blockPool(row({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}));
  pool->addQuad(Vector3(0, 0, 0), Point(1, 0), Point(2, 1), true, Point(8, 2));
  pool->addQuad(Vector3(0, 2, 0), Point(2, 0), Point(1, 1), true, Point(8, 2));
  auto scene = varnel_test::canvas(8, 4, 0x00000000u);
  scene->draw(pool);
  Ref<Image> image = scene->toImage();
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(varnel_test::sceneAt(*image, x, 0), x < 4 ? (Rgba{0, 255, 0, 255}) : (Rgba{0, 0, 255, 255})) << x;
    EXPECT_EQ(varnel_test::sceneAt(*image, x, 3), (Rgba{0, 0, 255, 255})) << x;
  }
}

TEST_F(GameShaderPixels, TwoTextureMixesTheStoredTexelsByTheVertexBlend) {
  auto pool = makeRef<QuadPoolEntity>(
      row({0xFFFF0000u}), std::nullopt, varnel::shader::TwoTexture::getShader(),
      QuadPoolEntity::AttribValues{
          {"color", Values(24, 1)}, {"colorOffset", Values(24, 0)}, {"texBlend", Values(6, 0)}});
  pool->setTextureBuffer("texture2", row({0xFF0000FFu}));
  pool->setUniform("texSize2", {1, 1});
  const double blends[] = {0, 1, 0.5};
  for (int k = 0; k < 3; ++k) {
    const QuadPoolEntity::AttribValues values{{"texBlend", Values(6, blends[k])}};
    pool->addQuad(Vector3(k * 2, 0, 0), std::nullopt, std::nullopt, true, Point(2, 2), nullptr, nullptr, &values);
  }
  auto scene = varnel_test::canvas(6, 2);
  scene->draw(pool);
  Ref<Image> image = scene->toImage();
  EXPECT_EQ(varnel_test::sceneAt(*image, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(varnel_test::sceneAt(*image, 2, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(near(varnel_test::sceneAt(*image, 4, 1), Rgba{128, 0, 128, 255}))
      << show(varnel_test::sceneAt(*image, 4, 1));
}

TEST_F(GameShaderPixels, ManyRadialGradientsInOneDraw) {
  // A white light fading to transparent at uv distance 0.5, and a red one beside it.
  auto pool = makeRef<QuadPoolEntity>(
      nullptr, std::nullopt, varnel::shader::GradientRadialMultiple::getShader(),
      QuadPoolEntity::AttribValues{{"colori", Values(24, 0)}, {"coloro", Values(24, 0)}, {"position", Values(24, 0)}});
  pool->isTransparent = true;
  for (const Values& inner : {Values{1, 1, 1, 1}, Values{1, 0, 0, 1}}) {
    const QuadPoolEntity::AttribValues light{
        {"colori", sixTimes(inner)}, {"coloro", sixTimes({0, 0, 0, 0})}, {"position", sixTimes({0.5, 0.5, 0, 0.5})}};
    pool->addQuad(Vector3(pool->size() * 16, 0, 0), Point(0, 0), Point(16, 16), true, std::nullopt, nullptr, nullptr,
                  &light);
  }
  auto scene = varnel_test::canvas(32, 16, 0x00000000u);
  scene->draw(pool);
  gl.gl().resetCounts();
  scene->render();
  EXPECT_EQ(gl.gl().calls(GLCall::DRAW_ARRAYS), 1u);
  Ref<Image> image = scene->toImage();
  // The light's value at a pixel: 1 at the centre, falling linearly to 0 at distance 0.5.
  const auto light = [](int x, int y) {
    const double d = std::hypot((x + 0.5) / 16 - 0.5, (y + 0.5) / 16 - 0.5);
    return static_cast<int>(std::lround(255 * std::clamp(1 - d / 0.5, 0.0, 1.0)));
  };
  for (const auto& [x, y] : {std::pair{7, 7}, std::pair{11, 7}, std::pair{3, 12}}) {
    const int v = light(x, y);
    EXPECT_TRUE(near(varnel_test::sceneAt(*image, x, y), Rgba{v, v, v, v}, 2))
        << x << ", " << y << ": " << show(varnel_test::sceneAt(*image, x, y));
  }
  EXPECT_EQ(varnel_test::sceneAt(*image, 0, 0), (Rgba{0, 0, 0, 0})) << "corners stay transparent";
  EXPECT_EQ(varnel_test::sceneAt(*image, 15, 15), (Rgba{0, 0, 0, 0}));
  const int centre = light(7, 7);
  EXPECT_TRUE(near(varnel_test::sceneAt(*image, 23, 7), Rgba{centre, 0, 0, centre}, 2));
}

TEST_F(GameShaderPixels, TheLightingOverlayHidesByOneMinusTheRedOfTheLightingImage) {
  // Red 1, 0 and 0.25 with other channels that must not matter, over a white world.
  auto lighting = row({0xFFFF0A80u, 0x2000FFFFu, 0x80400000u});
  lighting->set_premultiplied(false);
  auto overlay =
      varnel_test::quadAt(varnel::shader::LightingShader::getShader(), quorant::Geom::createQuad(3, 1), 0, 0, 3, 1);
  overlay->setTextureBuffer("texture", lighting);
  auto scene = varnel_test::canvas(3, 1, 0xFFFFFFFFu);
  scene->draw(overlay);
  Ref<Image> image = scene->toImage();
  // The overlay's own alpha lands in the target's alpha; the colour is what the world shows.
  const auto colour = [&](int x) {
    const Rgba c = varnel_test::sceneAt(*image, x, 0);
    return std::vector<int>{c[0], c[1], c[2]};
  };
  EXPECT_EQ(colour(0), (std::vector<int>{255, 255, 255})) << "nothing darkened";
  EXPECT_EQ(colour(1), (std::vector<int>{0, 0, 0})) << "hidden";
  const std::vector<int> quarter = colour(2);
  EXPECT_NEAR(quarter[0], 64, 1);
  EXPECT_EQ(quarter[1], quarter[0]);
  EXPECT_EQ(quarter[2], quarter[0]);
}

}  // namespace
