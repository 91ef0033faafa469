// One splash frame drawn on a real GL ES 2 context (SDL's offscreen driver) and read back; the
// frame is also left as a PNG in the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "../DrawTestHelpers.hpp"
#include "SplashFixture.hpp"
#include "quorant/Image.hpp"
#include "quorant/Renderer.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/SkipOrFail.hpp"

namespace {

using quorant::Image;
using quorant::Ref;
using quorant::screens::SplashScreen;
using varnel_test::Rgba;

struct SplashPixels : varnel_test::SplashFixture {
  varnel_test::RealGLContext gl;
  varnel_test::FreshShaderCaches fresh;

  void SetUp() override {
    if (!gl.ok()) VARNEL_SKIP_OR_FAIL("no OpenGL ES context here");
    quorant::Renderer::globalInitialize();
    SplashFixture::SetUp();
  }
  void TearDown() override {
    SplashFixture::TearDown();
    if (gl.ok()) {
      EXPECT_EQ(gl.gl().getError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }
};

// The frame as the pool's quads make it, in order, each showing its block of the sheet at one
// pixel per texel; `left`, `top` where the pool's origin lands. The pool is opaque: a quad's
// texels replace what was there, clear ones included, as premultiplied colours.
std::vector<Rgba> expectedFrame(const SplashScreen& s, Image& sheet, int w, int h, int left, int top) {
  std::vector<Rgba> out(static_cast<size_t>(w * h), Rgba{0, 0, 0, 255});
  for (int32_t i = 0; i < s.splashQuadPool->size(); ++i) {
    const auto q = s.splashQuadPool->quadAt(i);
    if (!q || !q->used) continue;
    for (int dy = 0; dy < static_cast<int>(q->size.y); ++dy) {
      for (int dx = 0; dx < static_cast<int>(q->size.x); ++dx) {
        const int x = left + static_cast<int>(q->position.x) + dx;
        const int y = top + static_cast<int>(q->position.y) + dy;
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const uint32_t c = sheet.getPixel32(q->texPosition.x + dx, q->texPosition.y + dy);
        const int a = static_cast<int>(c >> 24);
        Rgba& d = out[static_cast<size_t>(y * w + x)];
        for (int k = 0; k < 3; ++k)
          d[static_cast<size_t>(k)] = (static_cast<int>((c >> (16 - 8 * k)) & 0xFF) * a + 127) / 255;
        d[3] = a;
      }
    }
  }
  return out;
}

TEST_F(SplashPixels, AFrameWithTheLogoAndTheThreeWords) {
  start(552, 414);
  runAt(14.1);
  // Tick 85: the logo settled on logo A, the stripe crossing its right half, all three words
  // fully visible.
  ASSERT_FALSE(runAt(85));
  splash.scene->render();
  Ref<Image> frame = splash.scene->toImage();
  // Saved as the window shows it, over its black.
  const std::string saved = varnel_test::savePicture(*frame, "splash-tick85.png", true);
  EXPECT_FALSE(saved.empty());
  std::cout << "splash frame: " << saved << "\n";

  // At scale 1 the pool's origin lands at (552 / 2 - 140, 414 / 2 - 30).
  const int left = 136;
  const int top = 177;
  const std::vector<Rgba> want = expectedFrame(splash, *splash.splashImage, 552, 414, left, top);
  int wrong = 0;
  int lit = 0;
  for (int y = 0; y < 414; ++y) {
    for (int x = 0; x < 552; ++x) {
      const Rgba got = varnel_test::sceneAt(*frame, x, y);
      const Rgba& expected = want[static_cast<size_t>(y * 552 + x)];
      if (!varnel_test::near(got, expected, 2) && ++wrong <= 5)
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << varnel_test::show(got) << ", not "
                      << varnel_test::show(expected);
      if (got[0] + got[1] + got[2] > 0) {
        ++lit;
        EXPECT_TRUE(x >= left && x < left + 280 && y >= top && y < top + 72)
            << "outside the logo area: " << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(lit, 5000) << "the logo and the words cover a good part of their area";
  // The next frame's 2,520 palette lookups read the sheet's copy in memory: no GL call at all,
  // no read-back of the uploaded texture.
  gl.gl().resetCounts();
  ASSERT_FALSE(runAt(86));
  EXPECT_EQ(gl.gl().counts().all, 0u);
  EXPECT_TRUE(splash.splashImage->imageLoaded);
  // The upload turned the copy premultiplied; the opaque key colours read back exactly.
  for (int32_t i = 0; i < SplashScreen::PALETTE_SIZE; ++i)
    EXPECT_EQ(splash.splashLookup.count(splash.splashImage->getPixel(4 * i, 0)), 1u) << i;
  // The three words show their fully visible step.
  for (int word = 0; word < 3; ++word)
    EXPECT_EQ(splash.splashQuadPool->quadAt(SplashScreen::WORD_QUAD + word)->texPosition.y, 0) << word;
}

}  // namespace
