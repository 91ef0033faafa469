// The canvas's strokes into the caller's pixels: the box a stroke reports, reckoned from the path
// rather than asked of the drawing library, and the path and settings kept when the pixels the
// canvas draws on move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/VectorCanvas.hpp"

namespace {

using platform::VectorCanvas;
using Cap = VectorCanvas::LineCap;
using Join = VectorCanvas::LineJoin;

constexpr int32_t W = 96, H = 80;

// Premultiplied pixels in a pattern of its own everywhere, so that a change anywhere shows.
std::vector<uint8_t> patterned() {
  std::vector<uint8_t> p(static_cast<size_t>(W) * H * 4);
  for (size_t i = 0; i < p.size(); i += 4) {
    const auto a = static_cast<uint8_t>(40 + (i / 4) % 97);
    p[i] = static_cast<uint8_t>(a / 2);
    p[i + 1] = static_cast<uint8_t>(a / 3);
    p[i + 2] = static_cast<uint8_t>(a / 5);
    p[i + 3] = a;
  }
  return p;
}

// The box of the pixels that differ, as the canvas gives boxes; empty when none does.
VectorCanvas::Box changed(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  VectorCanvas::Box b{W, H, 0, 0};
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      const size_t at = (static_cast<size_t>(y) * W + x) * 4;
      if (!std::equal(before.begin() + at, before.begin() + at + 4, after.begin() + at)) {
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
      }
    }
  return b;
}

// Every pixel a stroke changes lies in the box it reports (a pixel outside would never be sent or
// cleared), and the box is little more than what changed: jagged paths with sharp and shallow
// corners, steps shorter than the library's 1/256 of a pixel, closed and degenerate sub-paths and
// a curve, in every cap and join, thin and wide.
TEST(VectorCanvas, AStrokeReportsABoxHoldingEveryPixelItChangedAndLittleMore) {
  std::mt19937 random(5);
  const auto u = [&random] { return std::uniform_real_distribution<double>(0, 1)(random); };
  const Cap caps[] = {Cap::BUTT, Cap::ROUND, Cap::SQUARE};
  const Join joins[] = {Join::MITER, Join::ROUND, Join::BEVEL};
  int checked = 0;
  for (const Cap cap : caps)
    for (const Join join : joins)
      for (const double width : {1.0, 3.0, 7.5})
        for (int path = 0; path < 12; ++path) {
          VectorCanvas canvas(W, H);
          canvas.setLineWidth(width);
          canvas.setLineCap(cap);
          canvas.setLineJoin(join);
          canvas.setSourceRgba(0.8, 1, 0.3, path % 2 ? 1.0 : 0.47);
          canvas.newPath();
          // Inside the pixels, but for the first point, so that what the box holds all shows.
          double x = 10 + u() * 76, y = -5 + u() * 20;
          canvas.moveTo(x, y);
          for (int i = 0; i < 14; ++i) {
            // Back and forth: corners from hairpins to nearly straight.
            x = std::clamp(x + (u() - 0.5) * 30, 12.0, W - 12.0);
            y = std::clamp(y + (u() - 0.3) * 12, 12.0, H - 12.0);
            canvas.lineTo(x, y);
            if (path % 3 == 1) canvas.lineTo(x + (u() - 0.5) * 0.003, y + (u() - 0.5) * 0.003);
            if (path % 4 == 2 && i == 6) canvas.closePath();
            if (path % 5 == 3 && i == 9) {
              canvas.moveTo(x + 4, y);
              canvas.lineTo(x + 4, y);  // a line of no length: the caps' dot or square
              canvas.moveTo(x, y);
            }
          }
          if (path == 11) canvas.curveTo(x + 20, y - 10, x - 20, y + 15, x + 5, y + 20);
          std::vector<uint8_t> pixels = patterned();
          const std::vector<uint8_t> before = pixels;
          const VectorCanvas::Box box = canvas.strokePreserve(pixels);
          const VectorCanvas::Box inked = changed(before, pixels);
          const std::string at = "cap " + std::to_string(static_cast<int>(cap)) + ", join " +
                                 std::to_string(static_cast<int>(join)) + ", width " + std::to_string(width) +
                                 ", path " + std::to_string(path);
          ASSERT_FALSE(inked.empty()) << at;
          EXPECT_LE(box.left, inked.left) << at;
          EXPECT_LE(box.top, inked.top) << at;
          EXPECT_GE(box.right, inked.right) << at;
          EXPECT_GE(box.bottom, inked.bottom) << at;
          // Beyond what shows: a pixel of margin and the edge's rounding; where a corner's miter may
          // reach without inking a whole pixel; the square caps of the line of no length 4 pixels
          // off, which the library leaves out (the box keeps room for them).
          const double reach = join == Join::MITER ? 5 * width : cap == Cap::SQUARE ? 4 + width : 0;
          const int32_t most = 3 + static_cast<int32_t>(reach);
          EXPECT_GE(box.left, inked.left - most) << at;
          EXPECT_GE(box.top, inked.top - most) << at;
          EXPECT_LE(box.right, inked.right + most) << at;
          EXPECT_LE(box.bottom, inked.bottom + most) << at;
          ++checked;
        }
  EXPECT_EQ(checked, 324);

  // A path with no line, or none of whose stroke reaches the pixels, reports no box.
  VectorCanvas canvas(W, H);
  std::vector<uint8_t> pixels = patterned();
  canvas.newPath();
  canvas.moveTo(10, 10);
  EXPECT_TRUE(canvas.strokePreserve(pixels).empty());
  canvas.moveTo(-40, 10);
  canvas.lineTo(-20, 30);
  EXPECT_TRUE(canvas.strokePreserve(pixels).empty());
  EXPECT_EQ(pixels, patterned());
}

// The canvas draws on the pixels it is given: given others (the store moved), it strokes there
// the same path, to the pen's last move, in the same settings, as a canvas that drew there all
// along.
TEST(VectorCanvas, PixelsThatMoveGetTheSamePathAndSettings) {
  const auto draw = [](VectorCanvas& canvas) {
    canvas.setLineWidth(4);
    canvas.setLineCap(Cap::ROUND);
    canvas.setLineJoin(Join::BEVEL);
    canvas.setSourceRgba(0.2, 0.4, 0.9, 0.6);
    canvas.newPath();
    canvas.moveTo(10, 10);
    canvas.lineTo(60, 15);
    canvas.lineTo(20, 50);
    canvas.closePath();
    canvas.lineTo(80, 70);  // from the start again, after the close
    canvas.moveTo(70, 20);  // the pen lifted: the next line starts here
  };
  VectorCanvas moved(W, H), stayed(W, H);
  std::vector<uint8_t> first = patterned(), second = patterned(), reference = patterned();
  draw(moved);
  moved.strokePreserve(first);
  draw(stayed);
  stayed.strokePreserve(reference);
  EXPECT_EQ(first, reference);
  // The next line on both, then the stroke on other pixels for one of them.
  moved.lineTo(85, 40);
  stayed.lineTo(85, 40);
  reference = patterned();
  stayed.strokePreserve(reference);
  moved.strokePreserve(second);
  EXPECT_EQ(second, reference);
  EXPECT_EQ(moved.path().size(), stayed.path().size());
  EXPECT_EQ(moved.lineWidth(), 4);
  EXPECT_EQ(moved.lineCap(), Cap::ROUND);
  EXPECT_EQ(moved.lineJoin(), Join::BEVEL);
}

}  // namespace
