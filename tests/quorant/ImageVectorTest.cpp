// Stroked paths in an image: the line settings, the quadratic curve, and the colours and alpha of
// stroked pixels as the store, the upload and the GPU see them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "quorant/Color.hpp"
#include "quorant/ImageVector.hpp"
#include "support/RecordingGL.hpp"

namespace {

using platform::VectorCanvas;
using quorant::Color;
using quorant::ImageVector;
using quorant::makeRef;
using quorant::Ref;
using Kind = VectorCanvas::PathElement::Kind;

// Channels of a straight 0xAARRGGBB colour.
int alphaOf(uint32_t c) { return static_cast<int>(c >> 24); }
int redOf(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int greenOf(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int blueOf(uint32_t c) { return static_cast<int>(c & 0xFF); }

// A 16 x 16 image with a horizontal line 3 pixels wide along y = 8 in the colour: rows 7 and 8
// are covered, rows 6 and 9 half covered.
Ref<ImageVector> strokedLine(uint32_t color, uint32_t fill = 0) {
  auto image = makeRef<ImageVector>(16, 16, fill);
  image->beginPath().lineStyle(3, Color(color)).moveTo(0, 8).lineTo(16, 8).stroke().endPath();
  return image;
}

TEST(ImageVector, LineStyleSetsWhatItIsGivenAndComparesStyleNamesExactly) {
  struct Case {
    std::optional<std::string_view> cap;
    std::optional<std::string_view> join;
    VectorCanvas::LineCap wantCap;
    VectorCanvas::LineJoin wantJoin;
  };
  const Case cases[] = {
      {"square", "bevel", VectorCanvas::LineCap::SQUARE, VectorCanvas::LineJoin::BEVEL},
      {"round", std::nullopt, VectorCanvas::LineCap::ROUND, VectorCanvas::LineJoin::MITER},
      {"butt", "round", VectorCanvas::LineCap::BUTT, VectorCanvas::LineJoin::ROUND},
      {"Round", "BEVEL", VectorCanvas::LineCap::BUTT, VectorCanvas::LineJoin::MITER},
      {"", "miter ", VectorCanvas::LineCap::BUTT, VectorCanvas::LineJoin::MITER},
  };
  for (const Case& c : cases) {
    ImageVector image(4, 4);
    image.strokeColor = Color(0xFF123456);
    image.lineStyle(3, std::nullopt, c.cap, c.join);
    EXPECT_EQ(image.cairo->lineWidth(), 3);
    EXPECT_EQ(image.cairo->lineCap(), c.wantCap) << c.cap.value_or("none");
    EXPECT_EQ(image.cairo->lineJoin(), c.wantJoin) << c.join.value_or("none");
    EXPECT_EQ(image.strokeColor.get_hex(), 0xFF123456u) << "no colour keeps the colour";
  }
  ImageVector image(4, 4);
  EXPECT_EQ(image.cairo->lineWidth(), 2) << "until set, the canvas's own default";
  image.lineStyle();
  EXPECT_EQ(image.cairo->lineWidth(), 1);
  image.lineStyle(1, Color(0x80FF0000));
  EXPECT_EQ(image.strokeColor.get_hex(), 0x80FF0000u);
}

TEST(ImageVector, AQuadraticCurveBecomesTheCubicWithControlPointsTwoThirdsOfTheWayIn) {
  ImageVector image(8, 8);
  image.moveTo(0, 0).curveTo(3, 3, 6, 0);
  EXPECT_EQ(image.currentPoint.x, 6);
  EXPECT_EQ(image.currentPoint.y, 0);
  // The next curve starts at the last line's end; closing the path does not move the pen.
  image.lineTo(6, 6).endPath().curveTo(6, 0, 0, 6);
  EXPECT_EQ(image.currentPoint.x, 0);
  EXPECT_EQ(image.currentPoint.y, 6);

  auto path = image.cairo->path();
  ASSERT_GE(path.size(), 4u);
  EXPECT_EQ(path[0].kind, Kind::MOVE_TO);
  ASSERT_EQ(path[1].kind, Kind::CURVE_TO);
  ASSERT_EQ(path[1].points.size(), 3u);
  const std::pair<double, double> want[] = {{2, 2}, {4, 2}, {6, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(path[1].points[i].first, want[i].first) << i;
    EXPECT_DOUBLE_EQ(path[1].points[i].second, want[i].second) << i;
  }
  const auto& last = path.back();
  ASSERT_EQ(last.kind, Kind::CURVE_TO);
  EXPECT_DOUBLE_EQ(last.points[0].first, 6);  // from (6, 6) towards (6, 0)
  EXPECT_DOUBLE_EQ(last.points[0].second, 2);
  EXPECT_DOUBLE_EQ(last.points[1].first, 4);  // from (0, 6) towards (6, 0)
  EXPECT_DOUBLE_EQ(last.points[1].second, 2);

  image.beginPath();
  EXPECT_TRUE(image.cairo->path().empty());
}

TEST(ImageVector, AStrokedLineReadsBackInItsOwnColourPremultipliedOnce) {
  // Red and blue differ in every channel pair, so a swap of the two would show.
  auto image = strokedLine(0xFF2060C0);
  EXPECT_TRUE(image->data->premultiplied) << "the store holds what the canvas wrote";
  EXPECT_EQ(image->getPixel32(5, 8), 0xFF2060C0u);
  EXPECT_EQ(image->getPixel32(5, 7), 0xFF2060C0u);
  EXPECT_EQ(image->getPixel32(5, 3), 0u);
  // The half-covered edge: straight colour unchanged, partial alpha.
  const uint32_t edge = image->getPixel32(5, 6);
  EXPECT_GT(alphaOf(edge), 64);
  EXPECT_LT(alphaOf(edge), 192);
  EXPECT_NEAR(redOf(edge), 0x20, 3);
  EXPECT_NEAR(greenOf(edge), 0x60, 3);
  EXPECT_NEAR(blueOf(edge), 0xC0, 3);

  // A translucent stroke: the bytes the upload sends are its premultiplied colour.
  auto translucent = strokedLine(0x80FF0000);
  EXPECT_EQ(translucent->getPixel32(5, 8) >> 24, 0x80u);
  const auto& b = translucent->data->bytes;
  const size_t at = (8 * 16 + 5) * 4;
  EXPECT_EQ(b[at], 0x80);
  EXPECT_EQ(b[at + 1], 0);
  EXPECT_EQ(b[at + 2], 0);
  EXPECT_EQ(b[at + 3], 0x80);
}

TEST(ImageVector, AStrokeKeepsThePixelsAroundItAndThePathForTheNextStroke) {
  auto image = strokedLine(0xFFFF0000, 0xFF00FF00);
  EXPECT_EQ(image->getPixel32(5, 2), 0xFF00FF00u) << "the fill colour survives the trip through the canvas";
  EXPECT_EQ(image->getPixel32(5, 8), 0xFFFF0000u);

  // The path is still there: a second stroke draws it again in the new colour.
  image->lineStyle(3, Color(0xFF0000FF)).stroke();
  EXPECT_EQ(image->getPixel32(5, 8), 0xFF0000FFu);
  // A new path strokes nothing.
  image->clear();
  image->beginPath().stroke();
  EXPECT_EQ(image->getPixel32(5, 8), 0u);
}

TEST(ImageVector, AStrokeReachingPastTheEdgesDrawsItsVisiblePartAndLeavesTheRest) {
  auto image = makeRef<ImageVector>(16, 16, 0xFF00FF00);
  // A diagonal from beyond the top left to beyond the right edge, and a line wholly outside.
  image->beginPath().lineStyle(2, Color(0xFFFF0000)).moveTo(-20, -20).lineTo(40, 40).stroke().endPath();
  image->beginPath().moveTo(-30, 5).lineTo(-10, 5).stroke().endPath();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(image->getPixel32(i, i), 0xFFFF0000u) << i;
  EXPECT_EQ(image->getPixel32(15, 0), 0xFF00FF00u);
  EXPECT_EQ(image->getPixel32(0, 15), 0xFF00FF00u);
  EXPECT_EQ(image->getPixel32(0, 5), 0xFF00FF00u) << "the line beyond the edge changes nothing";
}

// A stroke takes only the pixels it can ink through the drawing library and back: what the store
// holds elsewhere is kept as the store has it, however the library's own copy lags behind.
TEST(ImageVector, AStrokeChangesOnlyTheBoxItInksAndKeepsTheStoreElsewhere) {
  ImageVector image(32, 16);
  image.lineStyle(2, Color(0xFFFF0000)).moveTo(0, 8).lineTo(8, 8).stroke();
  ASSERT_EQ(image.getPixel32(4, 8), 0xFFFF0000u);
  // The store cleared and one pixel set behind the library's back, then a stroke on the right.
  image.clear();
  image.setPixel(2, 2, 0xFF00FF00);
  image.beginPath().moveTo(20, 8).lineTo(30, 8).stroke();
  EXPECT_EQ(image.getPixel32(25, 8), 0xFFFF0000u);
  EXPECT_EQ(image.getPixel32(4, 8), 0u) << "the first line stays cleared";
  EXPECT_EQ(image.getPixel32(2, 2), 0xFF00FF00u);
  // A path that inks nothing inside the canvas changes nothing.
  image.beginPath().moveTo(-40, -40).lineTo(-30, -40).stroke();
  EXPECT_EQ(image.getPixel32(25, 8), 0xFFFF0000u);
}

// The drawing library measures a stroke before drawing it, as dearly as it draws: a stroke far off
// the canvas (a balloon's string out of view) is known to ink nothing without that. Near an edge,
// and for a path that draws nothing, the library's own measure still decides the box.
TEST(ImageVector, AStrokeFarOffTheCanvasInksNothingAndOneReachingItsEdgeStillInks) {
  using Box = VectorCanvas::Box;
  const auto stroke = [](double width, const auto& path) {
    VectorCanvas canvas(32, 16);
    std::vector<uint8_t> pixels(32 * 16 * 4, 0);
    canvas.setLineWidth(width);
    path(canvas);
    const Box box = canvas.strokePreserve(pixels);
    return std::pair{box, pixels};
  };
  // Far off on each side, a line and a curve: nothing inked, nothing changed.
  for (const std::pair<double, double>& at :
       std::vector<std::pair<double, double>>{{-300, 8}, {400, 8}, {16, -300}, {16, 300}}) {
    const double x = at.first, y = at.second;
    const auto [line, linePixels] = stroke(2, [&](VectorCanvas& c) {
      c.moveTo(x - 20, y);
      c.lineTo(x + 20, y + 5);
    });
    EXPECT_TRUE(line.empty()) << x << ", " << y;
    EXPECT_EQ(linePixels, std::vector<uint8_t>(32 * 16 * 4, 0));
    const auto [curve, curvePixels] = stroke(3, [&](VectorCanvas& c) {
      c.moveTo(x, y);
      c.curveTo(x + 10, y - 30, x - 10, y + 30, x + 5, y + 5);
    });
    EXPECT_TRUE(curve.empty()) << x << ", " << y;
  }
  // A sharp miter join whose points all lie left of the canvas: its tip still reaches in.
  const auto [spike, spikePixels] = stroke(2, [](VectorCanvas& c) {
    c.setLineJoin(VectorCanvas::LineJoin::MITER);
    c.moveTo(-20, 4);
    c.lineTo(-3, 8);
    c.lineTo(-20, 12);
  });
  ASSERT_FALSE(spike.empty());
  EXPECT_EQ(spike.left, 0);
  EXPECT_NE(spikePixels[(8 * 32 + 0) * 4 + 3], 0) << "the tip inks the first column";
  // A path that draws nothing, wherever it lies, inks nothing and says so.
  const auto [moveOnly, moveOnlyPixels] = stroke(2, [](VectorCanvas& c) { c.moveTo(-300, -300); });
  const auto [noWidth, noWidthPixels] = stroke(0, [](VectorCanvas& c) {
    c.moveTo(-300, 8);
    c.lineTo(-200, 8);
  });
  const auto [noLength, noLengthPixels] = stroke(2, [](VectorCanvas& c) {
    c.moveTo(-300, 8);
    c.lineTo(-300, 8);
  });
  for (const Box& box : {moveOnly, noWidth, noLength}) EXPECT_TRUE(box.empty());
  for (const std::vector<uint8_t>* p : {&moveOnlyPixels, &noWidthPixels, &noLengthPixels})
    EXPECT_EQ(*p, std::vector<uint8_t>(32 * 16 * 4, 0));
}

TEST(ImageVector, AStrokeMarksTheUploadButNotTheRenderFlag) {
  ImageVector image(8, 8);
  image.dirtyBuffer = false;
  image.dirtyRender = false;
  image.moveTo(0, 4).lineTo(8, 4).stroke();
  EXPECT_TRUE(image.dirtyBuffer);
  EXPECT_FALSE(image.dirtyRender);
  image.dirtyBuffer = false;
  image.clear();
  EXPECT_TRUE(image.dirtyBuffer);
  EXPECT_TRUE(image.dirtyRender);
}

// Cleared every frame and stroked now and then: a blank canvas stays as it is, with no refill
// and no upload, until something is stroked on it.
TEST(ImageVector, ABlankCanvasIsNotClearedOrUploadedAgain) {
  ImageVector image(8, 8);
  EXPECT_TRUE(image.blank());
  image.dirtyBuffer = false;
  image.clear();
  EXPECT_FALSE(image.dirtyBuffer);
  image.lineStyle(2, Color(0xFFFFFFFF)).moveTo(0, 4).lineTo(8, 4).stroke();
  EXPECT_FALSE(image.blank());
  image.dirtyBuffer = false;
  image.clear();
  EXPECT_TRUE(image.blank());
  EXPECT_TRUE(image.dirtyBuffer);
  EXPECT_EQ(image.getPixel32(4, 4), 0u);
  // Made in a colour, the canvas is not blank until cleared.
  ImageVector filled(8, 8, 0xFF102030);
  EXPECT_FALSE(filled.blank());
  filled.clear();
  EXPECT_TRUE(filled.blank());
  EXPECT_EQ(filled.getPixel32(1, 1), 0u);
}

// The world's canvas covers the scene and its strings cover a few rows: once the texture exists,
// strokes and clears send only their rows, and a change made another way is cleared whole.
TEST(ImageVector, OnceTheTextureExistsStrokesAndClearsSendOnlyTheirRows) {
  using Rows = std::vector<std::pair<int32_t, int32_t>>;
  ImageVector image(32, 16);
  image.lineStyle(2, Color(0xFFFF0000)).moveTo(0, 8).lineTo(32, 8).stroke();
  EXPECT_TRUE(image.dirtyBuffer) << "no texture yet: the first upload takes the whole store";
  // As after that upload, without a context.
  image.updateTextureBuffer();
  image.textureLocation = 1;
  image.dirtyBuffer = false;
  image.dirtyRender = false;
  image.clear();
  EXPECT_FALSE(image.dirtyBuffer);
  EXPECT_TRUE(image.dirtyRender);
  EXPECT_EQ(image.changedRows, (Rows{{0, 16}})) << "what went up whole is cleared whole";
  image.changedRows.clear();

  image.dirtyRender = false;
  image.beginPath().moveTo(0, 8).lineTo(32, 8).stroke();  // rows 7 and 8, a row of margin each side
  EXPECT_EQ(image.changedRows, (Rows{{6, 10}}));
  image.changedRows.clear();
  image.beginPath().moveTo(0, 2).lineTo(32, 2).stroke();
  EXPECT_EQ(image.changedRows, (Rows{{0, 4}}));
  EXPECT_FALSE(image.dirtyBuffer);
  EXPECT_FALSE(image.dirtyRender);
  image.changedRows.clear();
  image.clear();
  EXPECT_EQ(image.changedRows, (Rows{{0, 10}}));
  EXPECT_FALSE(image.dirtyBuffer);
  EXPECT_TRUE(image.dirtyRender);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(image.getPixel32(x, y), 0u) << x << ", " << y;

  // A pixel set through the image's own calls, below every stroke.
  image.beginPath().moveTo(0, 8).lineTo(32, 8).stroke();
  image.setPixel(3, 14, 0xFF00FF00);
  image.clear();
  EXPECT_TRUE(image.dirtyBuffer);
  EXPECT_EQ(image.getPixel32(3, 14), 0u);
  EXPECT_EQ(image.getPixel32(3, 8), 0u);
  image.textureLocation = 0;
}

// A bolt or a string covers a narrow part of the canvas's rows: once the texture exists, only the
// box a stroke inked goes up (its rows copied together), and the clear after it empties and sends
// only that box; the canvas tells the box that may hold ink.
TEST(ImageVector, OnceTheTextureExistsOnlyTheInkedBoxGoesUp) {
  varnel_test::GLTestContext ctx;
  auto image = makeRef<ImageVector>(32, 16);
  EXPECT_EQ(image->inkedBox().get_width(), 0) << "made clear: blank";
  // What went up whole is cleared whole, once.
  image->lineStyle(2, Color(0xFFFFFFFF)).moveTo(4, 8).lineTo(10, 8).stroke();
  image->getTextureBuffer();
  image->clear();
  image->getTextureBuffer();
  // A 2-pixel line from x 4 to 10 along y = 8: its box with a pixel of margin, x 3 to 11, y 6 to 10.
  image->beginPath().moveTo(4, 8).lineTo(10, 8).stroke();
  const quorant::Rectangle box = image->inkedBox();
  EXPECT_EQ((std::vector<double>{box.x, box.y, box.get_width(), box.get_height()}), (std::vector<double>{3, 6, 8, 4}));
  ctx.gl.calls.clear();
  image->getTextureBuffer();
  EXPECT_EQ(ctx.gl.matching("glTexSubImage2D"),
            (std::vector<std::string>{"glTexSubImage2D(3553, 0, 3, 6, 8, 4, 6408, 5121, ptr)"}));
  std::vector<uint8_t> expected;
  for (int y = 6; y < 10; ++y)
    for (int x = 3; x < 11; ++x) {
      const size_t at = (static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4;
      expected.insert(expected.end(), image->data->bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      image->data->bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    }
  EXPECT_EQ(ctx.gl.lastTextureBytes, expected);
  EXPECT_NE(image->getPixel32(6, 8), 0u);
  image->clear();
  EXPECT_EQ(image->inkedBox().get_width(), 0);
  ctx.gl.calls.clear();
  image->getTextureBuffer();
  EXPECT_EQ(ctx.gl.matching("glTexSubImage2D"),
            (std::vector<std::string>{"glTexSubImage2D(3553, 0, 3, 6, 8, 4, 6408, 5121, ptr)"}));
  EXPECT_EQ(ctx.gl.lastTextureBytes, std::vector<uint8_t>(8 * 4 * 4, 0));
  // A pixel set another way asks for a whole upload: the box is then the whole canvas.
  image->setPixel(30, 1, 0xFF00FF00);
  image->beginPath().moveTo(4, 8).lineTo(10, 8).stroke();
  const quorant::Rectangle whole = image->inkedBox();
  EXPECT_EQ((std::vector<double>{whole.x, whole.y, whole.get_width(), whole.get_height()}),
            (std::vector<double>{0, 0, 32, 16}));
}

TEST(ImageVector, AnImageWithoutAStoreKeepsAPathAndStrokesNothing) {
  ImageVector empty;
  EXPECT_EQ(empty.data, nullptr);
  EXPECT_NO_THROW(empty.beginPath().lineStyle(2, Color(0xFFFFFFFF), "round").moveTo(1, 1).lineTo(5, 5).stroke());
  EXPECT_EQ(empty.currentPoint.x, 5);
  EXPECT_EQ(empty.cairo->path().size(), 2u);
  EXPECT_EQ(empty.getPixel32(1, 1), 0u);
}

using ImageVectorPixels = varnel_test::RealGLTest;

TEST_F(ImageVectorPixels, AStrokedLineDrawsInItsColourOnTheGPU) {
  auto line = strokedLine(0xFF2060C0);
  auto translucent = strokedLine(0x80FF0000);
  Ref<quorant::Scene> scene = varnel_test::canvas(32, 16);
  scene->draw2D(line);
  scene->draw2D(translucent, quorant::Point(16, 0));
  Ref<quorant::Image> shown = scene->toImage();
  EXPECT_EQ(varnel_test::sceneAt(*shown, 5, 8), (varnel_test::Rgba{0x20, 0x60, 0xC0, 255}));
  EXPECT_EQ(varnel_test::sceneAt(*shown, 5, 2), (varnel_test::Rgba{0, 0, 0, 255}));
  // Half red over black: premultiplied once gives half red, twice would give a quarter.
  const varnel_test::Rgba half = varnel_test::sceneAt(*shown, 21, 8);
  EXPECT_NEAR(half[0], 0x80, 2);
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(half[2], 0);
}

// Frames of the world's canvas: what was inked and cleared, and a pixel set another way and
// uploaded whole, are gone from the picture after the next clear.
TEST_F(ImageVectorPixels, ACanvasClearedAndStrokedAgainShowsOnlyItsNewStroke) {
  auto lines = makeRef<ImageVector>(32, 16);
  Ref<quorant::Scene> scene = varnel_test::canvas(32, 16);
  Ref<quorant::Image> shown;
  const auto frame = [&] {
    scene->clear();
    scene->draw2D(lines);
    shown = scene->toImage();
  };
  // The store's pixel (x, y) as shown: draw2D shows the rows bottom up.
  const auto at = [&](int x, int y) { return varnel_test::sceneAt(*shown, x, 15 - y); };
  const varnel_test::Rgba white{255, 255, 255, 255};
  const varnel_test::Rgba black{0, 0, 0, 255};
  lines->lineStyle(2, Color(0xFFFFFFFF)).moveTo(0, 4).lineTo(32, 4).stroke();
  frame();
  EXPECT_EQ(at(5, 4), white);
  lines->clear();
  lines->beginPath().moveTo(0, 12).lineTo(32, 12).stroke();
  frame();
  EXPECT_EQ(at(5, 4), black);
  EXPECT_EQ(at(5, 12), white);
  lines->setPixel(1, 1, 0xFFFFFFFF);
  frame();
  EXPECT_EQ(at(1, 1), white);
  lines->clear();
  lines->beginPath().moveTo(0, 8).lineTo(32, 8).stroke();
  frame();
  EXPECT_EQ(at(1, 1), black);
  EXPECT_EQ(at(5, 12), black);
  EXPECT_EQ(at(5, 8), white);
}

}  // namespace
