// Quad pools on a real GL ES 2 context (SDL's offscreen driver), checked by the pixels they leave
// and by the draw calls counted at the engine's GL entry point.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "support/FreshShaderCaches.hpp"

namespace {

using quorant::GLCall;
using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using quorant::Vector3;
using varnel_test::Rgba;

// `fresh` is built after the base's constructor has run and destroyed before the base's
// destructor, so the base outlives it in each test.
struct QuadPoolPixels : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
};

TEST_F(QuadPoolPixels, AThousandQuadsInOneDrawCall) {
  // Two texels, red and green; 1,000 one-pixel quads on a 40 x 25 canvas, alternating.
  auto texture = makeRef<Image>(2, 1);
  texture->setPixel(0, 0, 0xFFFF0000u);
  texture->setPixel(1, 0, 0xFF00FF00u);
  auto pool = makeRef<QuadPoolEntity>(texture);
  // Quad i sits in column i % 40 of row i / 40 by integer division, so quad 41 covers pixel (1,
  // 1). The row length is even, so the colours form vertical stripes.
  for (int i = 0; i < 1000; ++i) pool->addQuad(Vector3(i % 40, i / 40, 0), Point(i % 2, 0), Point(1, 1));
  // One removed (a hole) and one moved after the first upload, sent as a range.
  pool->removeQuad(41);
  auto scene = varnel_test::canvas(40, 25);
  scene->draw(pool);
  // Counting restarts after scene->draw, and the counts are read before toImage, so they belong to
  // the render alone.
  gl.gl().resetCounts();
  scene->render();
  EXPECT_EQ(gl.gl().calls(GLCall::DRAW_ARRAYS), 1u);
  EXPECT_EQ(gl.gl().calls(GLCall::DRAW_ELEMENTS), 0u);
  Ref<Image> first = scene->toImage();
  for (int i = 0; i < 1000; ++i) {
    // Quad 41 has to be tested first: it is odd and would otherwise be expected green.
    const Rgba want = i == 41 ? Rgba{0, 0, 0, 255} : i % 2 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
    ASSERT_EQ(varnel_test::sceneAt(*first, i % 40, i / 40), want) << "quad " << i;
  }

  pool->updateQuad(41, std::nullopt, Point(0, 0));
  scene->clear();
  scene->draw(pool);
  gl.gl().resetCounts();
  scene->render();
  EXPECT_EQ(gl.gl().calls(GLCall::DRAW_ARRAYS), 1u);
  EXPECT_EQ(gl.gl().calls(GLCall::BUFFER_DATA), 0u);
  EXPECT_EQ(gl.gl().calls(GLCall::BUFFER_SUB_DATA), 0u) << "the slot is rewritten with what it holds: nothing to send";
  EXPECT_EQ(varnel_test::sceneAt(*scene->toImage(), 1, 1), (Rgba{0, 0, 0, 255})) << "a zero-sized quad shows nothing";
  // The removed slot gets a position and a size again. Red at (1, 1), where an odd quad was green,
  // shows that clip corner (0, 0) has replaced (1, 0).
  pool->updateQuad(41, Vector3(1, 1, 0), Point(0, 0), std::nullopt, Point(1, 1));
  scene->clear();
  scene->draw(pool);
  gl.gl().resetCounts();
  scene->render();
  EXPECT_EQ(gl.gl().calls(GLCall::BUFFER_DATA), 0u) << "only ranges are sent";
  EXPECT_EQ(gl.gl().calls(GLCall::BUFFER_SUB_DATA), 1u) << "one range of vertices; the clip stays";
  EXPECT_EQ(varnel_test::sceneAt(*scene->toImage(), 1, 1), (Rgba{255, 0, 0, 255}));
}

TEST_F(QuadPoolPixels, ThePoolColourTintsEveryQuad) {
  auto pool = makeRef<QuadPoolEntity>(Image::getWhitePixel());
  pool->addQuad(Vector3(0, 0, 0), std::nullopt, std::nullopt, true, Point(2, 2));
  pool->addQuad(Vector3(2, 0, 0), std::nullopt, std::nullopt, true, Point(2, 2));
  pool->setColor(quorant::Color(0xFF0080FFu));
  pool->setColorOffset(0.5, 0, 0, 0);
  auto scene = varnel_test::canvas(4, 2);
  scene->draw(pool);
  Ref<Image> image = scene->toImage();
  // One pixel from each quad: x 0 lies in the first, x 3 in the second, which starts at x 2.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 1}}) {
    const Rgba c = varnel_test::sceneAt(*image, x, y);
    // White times the pool colour gives red 0, and the offset adds 0.5 * 255 = 127.5, hence the
    // tolerance of 1. Green is 0x80 = 128 from the colour alone.
    EXPECT_NEAR(c[0], 128, 1);
    EXPECT_NEAR(c[1], 128, 1);
    EXPECT_EQ(c[2], 255);
  }
}

}  // namespace
