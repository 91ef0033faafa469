// Images, the engine's shaders and the scene's 2-D draws on a real GL ES 2 context (SDL's
// offscreen driver), checked by the pixels they leave.
//
// Scene images hold their rows bottom first; `at` reads them by scene coordinates (y down).
// Decoded and constructed images hold theirs top first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/BlurFilter.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Color;
using quorant::Entity;
using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using quorant::shader::BlendFormula;
using quorant::shader::BlendMode;
using quorant::shader::Quality;

using varnel_test::canvas;
using varnel_test::near;
using varnel_test::Rgba;
using varnel_test::show;

// The pixel at scene coordinates of a scene image.
Rgba at(const Image& image, int x, int y) { return varnel_test::sceneAt(image, x, y); }

Rgba rgbaOf(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
          static_cast<int>(argb >> 24)};
}

// A top-first image whose pixel (x, y) is colour(x, y).
Ref<Image> imageOf(int w, int h, const std::function<uint32_t(int, int)>& colour) {
  auto img = makeRef<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->setPixel(x, y, colour(x, y));
  return img;
}

// An entity of the program whose w x h quad has its top-left corner at (x, y).
Ref<Entity> quadEntity(const Ref<quorant::ShaderProgram>& program, double x, double y, double w, double h) {
  return varnel_test::quadAt(program, quorant::Geom::createQuad(w, h), x, y, w, h);
}

// A compile or link failure of any program drawn fails the test.
class ImagePixels : public varnel_test::RealGLTest {
 protected:
  void TearDown() override {
    RealGLTest::TearDown();
    varnel_test::expectNoShaderErrors();
  }
};

TEST_F(ImagePixels, EveryProgramOfTheEngineCompilesAndLinks) {
  using namespace quorant::shader;
  for (size_t i = 0; i < BlendFormula::MODE_COUNT; ++i) {
    const auto mode = static_cast<BlendMode>(i);
    BasicTexture::getShader(mode);
    BasicTextureSingle::getShader(mode);
    BasicFont::getShader(mode);
  }
  BasicColor::getShader();
  BasicVertexColor::getShader();
  GradientRadial::getShader();
  BlurFilter::getShader(Quality::LOW, true);
  BlurFilter::getShader(Quality::LOW, false);
  BlurFilter::getShader(Quality::MEDIUM, true);
  // The lines the teardown looks for would have been written by now.
}

// --- the blend modes ---

double cpuFormula(BlendMode mode, double s, double d) {
  switch (mode) {
    case BlendMode::NORMAL:
      return s;
    case BlendMode::ADD:
      return s + d;
    case BlendMode::MULTIPLY:
      return s * d;
    case BlendMode::SUBTRACT:
      return s - d;
    case BlendMode::DARKEN:
      return std::min(s, d);
    case BlendMode::COLOR_BURN:
      return s == 0 ? 0 : 1 - (1 - d) / s;
    case BlendMode::LINEAR_BURN:
      return s + d - 1;
    case BlendMode::LIGHTEN:
      return std::max(s, d);
    case BlendMode::SCREEN:
      return s + d - s * d;
    case BlendMode::COLOR_DODGE:
      return s == 1 ? 1 : std::min(1.0, d / (1 - s));
    case BlendMode::OVERLAY:
      return d <= 0.5 ? 2 * s * d : 1 - 2 * (1 - d) * (1 - s);
    case BlendMode::SOFT_LIGHT:
      if (s <= 0.5) return d - (1 - 2 * s) * d * (1 - d);
      if (d <= 0.25) return d + (2 * s - 1) * (4 * d * (4 * d + 1) * (d - 1) + 7 * d);
      return d + (2 * s - 1) * (std::sqrt(d) - d);
    case BlendMode::HARD_LIGHT:
      return s <= 0.5 ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d);
    case BlendMode::VIVID_LIGHT:
      if (s <= 0.5) return s == 0 ? -HUGE_VAL : 1 - (1 - d) / (2 * s);
      return s == 1 ? HUGE_VAL : d / (2 * (1 - s));
    case BlendMode::LINEAR_LIGHT:
      return 2 * s + d - 1;
    case BlendMode::PIN_LIGHT:
      return s > 0.5 ? std::max(d, 2 * (s - 0.5)) : std::min(d, 2 * s);
    case BlendMode::DIFFERENCE:
      return std::abs(d - s);
    case BlendMode::EXCLUSION:
      return s + d - 2 * s * d;
  }
  return 0;
}

int toByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Channel values of the source and the background under it, one pair per channel of the four
// pixels the quad covers: both sides of 0.5 and 0.25, and 0 and 1 where a formula divides.
constexpr int PAIRS[12][2] = {{0, 150},   {40, 30},  {100, 60}, {127, 200}, {128, 100}, {128, 20},
                              {200, 128}, {200, 64}, {255, 30}, {230, 240}, {60, 127},  {170, 250}};

TEST_F(ImagePixels, EachBlendModeGivesItsFormulaOverTheSceneUnderTheQuad) {
  // A 6 x 3 scene with a different background in every pixel; the quad covers x 2 to 3, y 1 to
  // 2, from the source's rectangle at (3, 1), so that source and destination origins differ.
  constexpr int W = 6, H = 3, PX = 2, PY = 1, SX = 3, SY = 1;
  const auto pairAt = [](int x, int y) { return (y * 2 + x) * 3; };  // first pair of a quad pixel
  const auto background = [&](int x, int y) -> uint32_t {
    const int qx = x - PX, qy = y - PY;
    if (qx < 0 || qx > 1 || qy < 0 || qy > 1) return 0xFF000000u | static_cast<uint32_t>((x * 40) << 16 | (y * 90));
    const int p = pairAt(qx, qy);
    return 0xFF000000u | static_cast<uint32_t>(PAIRS[p][1] << 16 | PAIRS[p + 1][1] << 8 | PAIRS[p + 2][1]);
  };
  Ref<Image> source = imageOf(8, 4, [&](int x, int y) -> uint32_t {
    const int qx = x - SX, qy = y - SY;
    if (qx < 0 || qx > 1 || qy < 0 || qy > 1) return 0xFF808080u;
    const int p = pairAt(qx, qy);
    return 0xFF000000u | static_cast<uint32_t>(PAIRS[p][0] << 16 | PAIRS[p + 1][0] << 8 | PAIRS[p + 2][0]);
  });
  for (size_t m = 0; m < BlendFormula::MODE_COUNT; ++m) {
    const auto mode = static_cast<BlendMode>(m);
    Ref<Scene> scene = canvas(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) scene->fillRect(Rectangle(x, y, 1, 1), Color(background(x, y)));
    scene->draw2DFlipped(source, Point(PX, PY), Rectangle(SX, SY, 2, 2), mode);
    Ref<Image> result = scene->toImage();
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const int qx = x - PX, qy = y - PY;
        Rgba expected = rgbaOf(background(x, y));
        if (qx >= 0 && qx <= 1 && qy >= 0 && qy <= 1) {
          const int p = pairAt(qx, qy);
          for (int c = 0; c < 3; ++c)
            expected[c] = toByte(cpuFormula(mode, PAIRS[p + c][0] / 255.0, PAIRS[p + c][1] / 255.0));
        }
        EXPECT_TRUE(near(at(*result, x, y), expected, 1))
            << BlendFormula::NAMES[m] << " at (" << x << ", " << y << "): " << show(at(*result, x, y)) << " not "
            << show(expected);
      }
    }
  }
}

// --- fills and the texture shader's alpha ---

TEST_F(ImagePixels, FillsBlendAsPremultipliedColourAndReplaceAlphaIncluded) {
  Ref<Scene> scene = canvas(4, 1);
  scene->fillRect(Rectangle(0, 0, 1, 1), Color(0x80FFFFFFu));
  scene->fillRect(Rectangle(1, 0, 1, 1), Color(0x00FFFFFFu), 0, true);
  scene->fillRect(Rectangle(2, 0, 1, 1), Color(0x80FF0000u), 0, true);
  scene->fillRect(Rectangle(3, 0, 1, 1), Color(0xFF00FF00u));
  Ref<Image> image = scene->toImage();
  // Half white over black is grey, not white.
  EXPECT_TRUE(near(at(*image, 0, 0), Rgba{128, 128, 128, 255}, 1)) << show(at(*image, 0, 0));
  // A transparent replacing fill punches a hole; a half-red one leaves premultiplied half red.
  EXPECT_EQ(at(*image, 1, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_TRUE(near(at(*image, 2, 0), Rgba{128, 0, 0, 128}, 1)) << show(at(*image, 2, 0));
  EXPECT_EQ(at(*image, 3, 0), (Rgba{0, 255, 0, 255}));

  // A null rectangle fills the whole scene.
  scene->fillRect(std::nullopt, Color(0xFF0000FFu));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(at(*scene->toImage(), x, 0), (Rgba{0, 0, 255, 255}));
}

TEST_F(ImagePixels, TexturesTintInStraightAlphaAndTransparentTexelsStayTransparentBlack) {
  Ref<Scene> scene = canvas(3, 1, 0x00000000u);
  // Stored premultiplied: half-transparent red is (0.5, 0, 0, 0.5) in the texture.
  Ref<Image> texels = imageOf(3, 1, [](int x, int) -> uint32_t {
    return x == 0 ? 0x80FF0000u : x == 1 ? 0x00000000u : 0x00FFFFFFu;
  });
  scene->draw2DFlipped(texels, std::nullopt, Rectangle(0, 0, 1, 1), std::nullopt, Color(0x80FFFFFFu));
  scene->draw2DFlipped(texels, Point(1, 0), Rectangle(1, 0, 2, 1), std::nullopt, std::nullopt, Color(0x00000000u));
  Ref<Image> image = scene->toImage();
  EXPECT_TRUE(near(at(*image, 0, 0), Rgba{64, 0, 0, 64}, 1)) << show(at(*image, 0, 0));
  EXPECT_EQ(at(*image, 1, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(at(*image, 2, 0), (Rgba{0, 0, 0, 0}));
}

// Every textured program of the engine offsets a texel in proportion to what it covers: a mid
// grey texel at alpha 1, 0.5 and 0 under an offset, over an opaque backdrop. At alpha 1 the
// pixel is today's (grey plus the offset), at 0 the backdrop exactly, at 0.5 half the offset
// over the half-covered backdrop. The blend modes' tail does the same (multiply: the grey times
// the backdrop).
TEST_F(ImagePixels, TheColourOffsetCoversWhatTheTexelCovers) {
  using namespace quorant::shader;
  const double alphas[] = {1, 0.5, 0};
  Ref<Image> texels = imageOf(3, 1, [](int x, int) {
    return x == 0 ? 0xFF808080u : x == 1 ? 0x80808080u : 0x00808080u;
  });
  const Color offset(0x33331A00u);  // 0.2, 0.2, 0.1, 0 (alpha first)
  const std::array<double, 4> o = {0.2, 0.1, 0, 0.2};
  constexpr uint32_t BACKDROP = 0xFF204060u;
  const Rgba backdrop = rgbaOf(BACKDROP);
  struct Program {
    const char* name;
    std::function<void(Scene&, int)> draw;  // texel k at x = 4k
    bool multiplies;
  };
  const auto entityOf = [&](const Ref<quorant::ShaderProgram>& program, int k) {
    Ref<Entity> e = quadEntity(program, 4 * k, 0, 4, 4);
    e->isTransparent = true;
    return e;
  };
  const Program programs[] = {
      {"texture",
       [&](Scene& scene, int k) {
         scene.draw2DFlipped(texels, Point(4 * k, 0), Rectangle(k, 0, 1, 1), std::nullopt, std::nullopt, offset, 4);
       },
       false},
      {"texture, multiply",
       [&](Scene& scene, int k) {
         scene.draw2DFlipped(texels, Point(4 * k, 0), Rectangle(k, 0, 1, 1), BlendMode::MULTIPLY, std::nullopt, offset,
                             4);
       },
       true},
      {"single texture",
       [&](Scene& scene, int k) {
         Ref<Entity> e = entityOf(BasicTextureSingle::getShader(), k);
         BasicTextureSingle::setupEntity(*e, texels, Rectangle(k, 0, 1, 1), std::nullopt, offset);
         scene.draw(e);
       },
       false},
      {"font",
       [&](Scene& scene, int k) {
         Ref<Entity> e = entityOf(BasicFont::getShader(), k);
         e->setTextureBuffer("texture", texels);
         std::vector<double> clip = {static_cast<double>(k), 0, 1, 1};
         quorant::Mathz::repeatArray(clip, 6);
         e->setAttrib("texClip", clip);
         e->setUniform("texSize", {3, 1});
         e->setUniform("colorOffset", {o[0], o[1], o[2], o[3]});
         scene.draw(e);
       },
       false},
  };
  for (const Program& program : programs) {
    Ref<Scene> scene = canvas(12, 4, BACKDROP);
    for (int k = 0; k < 3; ++k) program.draw(*scene, k);
    Ref<Image> image = scene->toImage();
    for (int k = 0; k < 3; ++k) {
      const double a = alphas[k];
      const double cover = std::min(1.0, a + o[3] * a);
      Rgba expected;
      for (size_t c = 0; c < 3; ++c) {
        const double grey = 128 / 255.0 * a * (program.multiplies ? backdrop[c] / 255.0 : 1);
        expected[c] = static_cast<int>(std::lround(255 * std::min(1.0, grey + o[c] * a) + backdrop[c] * (1 - cover)));
      }
      expected[3] = 255;
      const Rgba got = at(*image, 4 * k + 1, 2);
      if (a == 0)
        EXPECT_EQ(got, backdrop) << program.name << ": a transparent texel leaves the backdrop";
      else
        EXPECT_TRUE(near(got, expected, 2))
            << program.name << " at alpha " << a << ": " << show(got) << " not " << show(expected);
    }
  }
}

// --- orientation and clipping of the 2-D draws ---

TEST_F(ImagePixels, Draw2DKeepsASceneUprightAndDraw2DFlippedAStoredImage) {
  // Top-first image: top row red, green; bottom row blue, white.
  const uint32_t quad[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
  Ref<Image> stored = imageOf(2, 2, [&](int x, int y) { return quad[y][x]; });

  Ref<Scene> upright = canvas(4, 4);
  upright->draw2DFlipped(stored, Point(1, 1));
  Ref<Image> a = upright->toImage();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(at(*a, 1 + x, 1 + y), rgbaOf(quad[y][x])) << x << ", " << y;
  EXPECT_EQ(at(*a, 0, 0), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(*a, 3, 3), (Rgba{0, 0, 0, 255}));

  // The scene's texture drawn into another scene with draw2D shows the same picture: the way the
  // game scene reaches the window.
  auto view = makeRef<Image>();
  view->fromScene(*upright);
  Ref<Scene> copy = canvas(4, 4, 0xFF808080u);
  copy->draw2D(view);
  Ref<Image> b = copy->toImage();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(*b, x, y), at(*a, x, y)) << x << ", " << y;

  // draw2D of the stored image reads its rows the other way up.
  Ref<Scene> flipped = canvas(2, 2);
  flipped->draw2D(stored);
  EXPECT_EQ(at(*flipped->toImage(), 0, 0), rgbaOf(quad[1][0]));
}

TEST_F(ImagePixels, QuadsReachingPastTheSceneEdgeShowTheirInsidePart) {
  Ref<Image> strip = imageOf(16, 1, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x * 16); });
  Ref<Scene> scene = canvas(4, 1);
  scene->draw2DFlipped(strip, Point(-15, 0));
  Ref<Image> image = scene->toImage();
  EXPECT_EQ(at(*image, 0, 0), (Rgba{0, 0, 15 * 16, 255}));
  EXPECT_EQ(at(*image, 1, 0), (Rgba{0, 0, 0, 255}));
  // Scaled 2: 10 x 5 from (3, 4) covers x 3 to 22, y 4 to 13.
  Ref<Image> block = makeRef<Image>(10, 5, 0xFFFFFFFFu);
  Ref<Scene> big = canvas(30, 20);
  big->draw2D(block, Point(3, 4), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2.0);
  Ref<Image> scaled = big->toImage();
  EXPECT_EQ(at(*scaled, 3, 4), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(at(*scaled, 22, 13), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(at(*scaled, 2, 4), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(*scaled, 23, 13), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(*scaled, 22, 14), (Rgba{0, 0, 0, 255}));
}

TEST_F(ImagePixels, ToEntityShowsTheImageUprightAndRepeatsAClipPastItsEdge) {
  Ref<Image> img =
      imageOf(2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? 0xFFFF0000u : 0xFF00FF00u) : 0xFF0000FFu; });
  Ref<Scene> scene = canvas(4, 2);
  Ref<Entity> e = img->toEntity(Rectangle(0, 0, 4, 2));
  scene->draw(e);
  Ref<Image> image = scene->toImage();
  for (int x : {0, 2}) {
    EXPECT_EQ(at(*image, x, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(*image, x + 1, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(*image, x, 1), (Rgba{0, 0, 255, 255}));
  }
}

// --- read-back, copies and blur ---

TEST_F(ImagePixels, GpuImagesReadBackInTheirTexturesRowOrder) {
  Ref<Image> stored =
      imageOf(3, 2, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 80 << 8 | y * 200); });
  stored->getTextureBuffer();
  auto view = makeRef<Image>();
  view->fromGLTexture(3, 2, stored->textureLocation);
  gl.gl().resetCounts();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(view->getPixel32(x, y), stored->getPixel32(x, y)) << x << ", " << y;
  EXPECT_EQ(gl.gl().calls(quorant::GLCall::READ_PIXELS), 1u);

  // A scene's view reads back bottom row first, as the scene's own image holds it.
  Ref<Scene> scene = canvas(2, 2);
  scene->fillRect(Rectangle(0, 1, 2, 1), Color(0xFFFF0000u));
  auto sceneView = makeRef<Image>();
  sceneView->fromScene(*scene);
  EXPECT_EQ(sceneView->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(sceneView->getPixel32(0, 1), 0xFF000000u);
  EXPECT_EQ(scene->toImage()->getPixel32(1, 0), 0xFFFF0000u);
}

TEST_F(ImagePixels, ADrawOnlyImageLetsItsStoreGoOnUploadAndReadsWhatAKeptStoreWould) {
  // Half-transparent pixels too: both read back what the premultiplied upload holds.
  const auto colour = [](int x, int y) {
    return static_cast<uint32_t>((x * 100 + 55) << 24 | (y * 90 + 30) << 16 | x * 70);
  };
  Ref<Image> kept = imageOf(3, 2, colour);
  Ref<Image> img = imageOf(3, 2, colour);
  img->keepStore = false;
  kept->getTextureBuffer();
  img->getTextureBuffer();
  EXPECT_EQ(img->data, nullptr);
  EXPECT_FALSE(img->imageLoaded);
  EXPECT_EQ(img->width, 3u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(img->getPixel32(x, y), kept->getPixel32(x, y)) << x << ", " << y;

  // A change after the read-back reaches the texture, and the store goes again.
  img->setPixel(0, 0, 0xFF00FF00u);
  img->getTextureBuffer();
  EXPECT_EQ(img->data, nullptr);
  EXPECT_EQ(img->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(img->getPixel32(2, 1), kept->getPixel32(2, 1));
}

TEST_F(ImagePixels, GpuClonesCopyThePixelsAndFlippedClonesReverseTheRows) {
  Ref<Image> img =
      imageOf(2, 3, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>((y + 1) * 60 << 16 | x * 255); });
  img->getTextureBuffer();
  Ref<Image> copy = img->clone();
  Ref<Image> flipped = img->clone(true);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(copy->getPixel32(x, y), img->getPixel32(x, y)) << x << ", " << y;
      EXPECT_EQ(flipped->getPixel32(x, y), img->getPixel32(x, 2 - y)) << x << ", " << y;
    }
  }
}

TEST_F(ImagePixels, BlurKeepsAnEvenImageEvenToItsEdgesAndAMirroredImageMirrored) {
  // Even: every pixel the same colour stays that colour, edge pixels included.
  Ref<Image> even = makeRef<Image>(12, 6, 0xFF4080C0u);
  Ref<Image> blurred = even->blurFilter(3, 2, Quality::LOW);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_TRUE(near(rgbaOf(blurred->getPixel32(x, y)), Rgba{0x40, 0x80, 0xC0, 255}, 1))
          << x << ", " << y << ": " << show(rgbaOf(blurred->getPixel32(x, y)));

  // Mirrored left to right and top to bottom, with bright edge columns: so is the blur. (Radii
  // whose taps fall on texel boundaries would pick one neighbour on one side and the next on the
  // other; 4 and 2 at the low quality's tenth steps do not.)
  Ref<Image> mirrored = imageOf(10, 6, [](int x, int y) -> uint32_t {
    const int mx = std::min(x, 9 - x), my = std::min(y, 5 - y);
    return mx == 0 ? 0xFFFFFFFFu : 0xFF000000u | static_cast<uint32_t>(mx * 50 << 16 | my * 100 << 8);
  });
  Ref<Image> b = mirrored->blurFilter(4, 2, Quality::LOW);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      const Rgba left = rgbaOf(b->getPixel32(x, y));
      EXPECT_TRUE(near(left, rgbaOf(b->getPixel32(9 - x, y)), 1)) << x << ", " << y;
      EXPECT_TRUE(near(left, rgbaOf(b->getPixel32(x, 5 - y)), 1)) << x << ", " << y;
    }
  }
  // It did blur: the bright edge spread inward and darkened itself.
  EXPECT_GT(rgbaOf(b->getPixel32(1, 2))[2], 0);
  EXPECT_LT(rgbaOf(b->getPixel32(0, 2))[2], 255);
  // The result holds the rows the other way round, so that a blurred scene view (rows bottom
  // first) shows upright as an entity.
  Ref<Image> rows = imageOf(4, 4, [](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
  Ref<Image> r = rows->blurFilter(0.5, 0.5, Quality::LOW);
  EXPECT_GT(rgbaOf(r->getPixel32(0, 0))[2], 200);
  EXPECT_GT(rgbaOf(r->getPixel32(0, 3))[0], 200);
}

// The blur as a plain loop over the whole square of taps, every one tested against the ellipse:
// the reference the blur's own loop, which sums the taps across each step in closed form, must
// match.
std::string squareBlurSource(double n) {
  const std::string steps = quorant::numberToString(n);
  const std::string reciprocal = quorant::numberToString(1 / n);
  return "varying vec2 uvPositionF;\nuniform vec2 blur;\nuniform vec2 texSize;\nuniform sampler2D texture;\n"
         "void main () {\nvec4 accumulation = vec4(0.0);\nfloat totalGain = 0.0;\n"
         "float maxSide = max(blur.x, blur.y);\n"
         "for (int x = -" +
         steps + "; x <= " + steps +
         "; x++) {\n"
         "for (int y = -" +
         steps + "; y <= " + steps +
         "; y++) {\n"
         "float xNorm = float(x) * " +
         reciprocal + ";\nfloat yNorm = float(y) * " + reciprocal +
         ";\n"
         "float dist = xNorm * xNorm / (blur.x / maxSide * blur.x / maxSide) + yNorm * yNorm / (blur.y / maxSide * "
         "blur.y / maxSide);\n"
         "if (dist <= 1.0) {\nfloat gain = (1.0 - dist);\ntotalGain += gain;\n"
         "vec2 newUV = uvPositionF + vec2(1.0 / texSize.x * xNorm * maxSide, 1.0 / texSize.y * yNorm * maxSide);\n"
         "newUV.x = clamp(newUV.x, 0.5 / texSize.x, 1.0 - 0.5 / texSize.x);\n"
         "newUV.y = clamp(newUV.y, 0.5 / texSize.y, 1.0 - 0.5 / texSize.y);\n"
         "accumulation += texture2D(texture, newUV) * gain;\n}\n}\n}\n"
         "accumulation /= max(0.01, totalGain);\ngl_FragColor = accumulation.xyzw;\n}\n";
}

TEST_F(ImagePixels, TheBlurMatchesTheWholeSquareOfTapsWithinOneLevel) {
  using quorant::shader::BlurFilter;
  // Noise of every colour, with hard edges, as a jumping text has; smoothed and not.
  uint32_t state = 7;
  auto noise = [&](int, int) {
    state = state * 1103515245u + 12345u;
    return 0xFF000000u | (state >> 8 & 0xFFFFFFu);
  };
  const std::string id = "quorant.shader.BlurFilter.clamp.low";
  for (bool smooth : {false, true}) {
    for (double radius : {1.0, 2.6, 7.5, 15.0}) {
      std::array<std::vector<uint32_t>, 2> results;
      for (size_t reference = 0; reference < 2; ++reference) {
        state = 7;
        Ref<Image> source = imageOf(37, 19, noise);
        source->smoothing = smooth;
        BlurFilter::reset();
        if (reference) {
          auto program = makeRef<quorant::ShaderProgram>(id, squareBlurSource(10), BlurFilter::getVertexShader());
          program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
          program->setUniform("blur", {0, 0}, "float2");
          program->setUniform("texSize", {0, 0}, "float2");
          program->textureBuffers->set("texture", nullptr);
          BlurFilter::shaders.emplace(id, program);
        }
        Ref<Image> blurred = source->blurFilter(radius, radius * 0.7, Quality::LOW, true);
        for (int y = 0; y < 19; ++y)
          for (int x = 0; x < 37; ++x) results[reference].push_back(blurred->getPixel32(x, y));
      }
      for (size_t i = 0; i < results[0].size(); ++i)
        ASSERT_TRUE(near(rgbaOf(results[0][i]), rgbaOf(results[1][i]), 1))
            << "radius " << radius << (smooth ? " smoothed" : "") << " at " << i % 37 << ", " << i / 37 << ": "
            << show(rgbaOf(results[0][i])) << " against " << show(rgbaOf(results[1][i]));
    }
  }
  BlurFilter::reset();
}

// --- the other shaders ---

TEST_F(ImagePixels, GradientsVertexColoursAndSinglePicturesDrawTheirInputs) {
  using namespace quorant::shader;
  // Radial: centre (0.5, 0.5), inner radius 0.25, outer 0.5, over a 16 x 16 quad.
  Ref<Scene> scene = canvas(16, 16);
  Ref<Entity> gradient = quadEntity(GradientRadial::getShader(), 0, 0, 16, 16);
  GradientRadial::setupEntity(*gradient,
                              std::vector<double>(quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end()),
                              Color(0xFFFF0000u), Color(0xFF0000FFu), Rectangle(0.5, 0.5, 0.25, 0.5));
  scene->draw(gradient);
  Ref<Image> g = scene->toImage();
  EXPECT_EQ(at(*g, 8, 8), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(*g, 0, 0), (Rgba{0, 0, 255, 255}));
  // uv (0.5, 0.84375), 0.34 from the centre: 37.5 % of the way out.
  EXPECT_TRUE(near(at(*g, 8, 13), Rgba{159, 0, 96, 255}, 2)) << show(at(*g, 8, 13));

  // Per-vertex colours: red on the left, blue on the right.
  Ref<Scene> shade = canvas(8, 1);
  Ref<Entity> v = quadEntity(BasicVertexColor::getShader(), 0, 0, 8, 1);
  std::vector<double> colours;
  for (size_t i = 0; i < 6; ++i) {
    const bool right = quorant::Geom::quadUVs[i * 2] > 0.5;
    colours.insert(colours.end(), {right ? 0.0 : 1.0, 0, right ? 1.0 : 0.0, 1});
  }
  v->setAttrib("color", colours);
  shade->draw(v);
  Ref<Image> s = shade->toImage();
  EXPECT_GT(at(*s, 0, 0)[0], 200);
  EXPECT_GT(at(*s, 7, 0)[2], 200);
  EXPECT_TRUE(near(at(*s, 3, 0), Rgba{143, 0, 112, 255}, 2)) << show(at(*s, 3, 0));

  // One picture, clamped horizontally and repeated vertically, over a clip twice its size.
  Ref<Image> pic =
      imageOf(2, 2, [](int x, int y) { return x == 0 ? 0xFFFF0000u : (y == 0 ? 0xFF00FF00u : 0xFF0000FFu); });
  Ref<Scene> single = canvas(4, 4);
  Ref<Entity> p = quadEntity(BasicTextureSingle::getShader(), 0, 0, 4, 4);
  BasicTextureSingle::setupEntity(*p, pic, Rectangle(0, 0, 4, 4), std::nullopt, std::nullopt, false, true);
  single->draw(p);
  Ref<Image> sp = single->toImage();
  // The right half stretches the last column; each half-height shows the picture's two rows.
  EXPECT_EQ(at(*sp, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(*sp, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(at(*sp, 3, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(at(*sp, 3, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(at(*sp, 3, 2), (Rgba{0, 255, 0, 255}));
}

TEST_F(ImagePixels, TheFontMaskHidesFragmentsOutsideItInEveryMode) {
  using quorant::shader::BasicFont;
  Ref<Image> white = Image::getWhitePixel();
  for (BlendMode mode : {BlendMode::NORMAL, BlendMode::SCREEN}) {
    Ref<Scene> scene = canvas(50, 30, 0xFF808080u);
    Ref<Entity> glyph =
        makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(50, 30), BasicFont::getShader(mode));
    glyph->transform.translate(25, 15, 0);
    glyph->isTransparent = true;
    glyph->setTextureBuffer("texture", white);
    std::vector<double> clip = {0, 0, 1, 1};
    quorant::Mathz::repeatArray(clip, 6);
    glyph->setAttrib("texClip", clip);
    glyph->setUniform("texSize", {1, 1});
    // The model spans -25..25 by -15..15: the mask is in those units.
    glyph->setUniform("mask", {-15, 5, 30, 5});
    if (mode != BlendMode::NORMAL) {
      glyph->setTextureBuffer("background", scene->get_image());
      glyph->setUniform("texClipBG", {0, 30, 50, -30});
      glyph->setUniform("texSizeBG", {50, 30});
    }
    scene->draw(glyph);
    Ref<Image> image = scene->toImage();
    // White, and white screened over grey.
    const Rgba inside{255, 255, 255, 255};
    const Rgba grey{128, 128, 128, 255};
    // Model x -15 to 14 and y 5 to 9 are scene x 10 to 39, y 20 to 24.
    EXPECT_EQ(at(*image, 10, 20), inside);
    EXPECT_EQ(at(*image, 39, 24), inside);
    EXPECT_EQ(at(*image, 40, 22), grey);
    EXPECT_EQ(at(*image, 9, 22), grey);
    EXPECT_EQ(at(*image, 20, 25), grey);
    EXPECT_EQ(at(*image, 20, 19), grey);
  }
}

}  // namespace
