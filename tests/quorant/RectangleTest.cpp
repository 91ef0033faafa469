/*
 * Checks the arithmetic of points and rectangles, including not-a-number input. Rectangles turn a
 * negative extent into a shifted corner with a positive size, count their left and top edges as
 * inside but not the right and bottom ones, and clamp an empty overlap to size zero. The position
 * and size points they hand out are views refreshed by the getter, not a way to change the
 * rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

using quorant::Point;
using quorant::Rectangle;

namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h, const char* what) {
  EXPECT_EQ(r.x, x) << what;
  EXPECT_EQ(r.y, y) << what;
  EXPECT_EQ(r.get_width(), w) << what;
  EXPECT_EQ(r.get_height(), h) << what;
}

const double RECTANGLE_NAN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Point, Basics) {
  Point p(3, 4);
  EXPECT_EQ(p.length(), 5);
  EXPECT_EQ(p.distanceTo(Point(0, 8)), 5);
  p.normalize();
  EXPECT_DOUBLE_EQ(p.x, 0.6);
  EXPECT_DOUBLE_EQ(p.y, 0.8);
  // The calls chain on the same point: (1, 2) plus (1, 1) is (2, 3), times 3 is (6, 9).
  p.set(1, 2).add(Point(1, 1)).multiply(3);
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 9);
  Point zero;
  // Length 0 makes this 0 / 0, so both coordinates become not-a-number; callers have to test for a
  // zero vector themselves.
  zero.normalize();
  EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y));
}

TEST(Rectangle, NegativeExtentsMoveIntoTheCorner) {
  expectRect(Rectangle(10, 10, -4, -6), 6, 4, 4, 6, "constructor");
  Rectangle r;
  expectRect(r.set(1, 2, -3, 4), -2, 2, 3, 4, "set");
  Rectangle w(10, 0, 0, 0);
  // The setter returns the value passed in, -4, not the stored width: x moves from 10 to 6 and the
  // width becomes 4.
  EXPECT_EQ(w.set_width(-4), -4);
  expectRect(w, 6, 0, 4, 0, "set_width");
  EXPECT_EQ(w.set_height(-2), -2);
  expectRect(w, 6, -2, 4, 2, "set_height");
  expectRect(w.clone(), 6, -2, 4, 2, "clone");
  EXPECT_EQ(w.get_right(), 10);
  EXPECT_EQ(w.get_bottom(), 0);
  EXPECT_EQ(w.get_centerX(), 8);
  EXPECT_EQ(w.get_centerY(), -1);
  EXPECT_EQ(w.toArray(), (std::array<double, 4>{6, -2, 4, 2}));
}

TEST(Rectangle, ContainsIncludesLeftAndTopEdgesOnly) {
  Rectangle r(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {
      {0, 0, true},
      {9.999, 9.999, true},
      {10, 5, false},
      {5, 10, false},
      {-0.001, 5, false},
      {RECTANGLE_NAN, 5, false},
      {5, RECTANGLE_NAN, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.containsPoint(Point(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  // With width 0 the left edge is also the excluded right edge, so not even the corner is inside.
  EXPECT_FALSE(Rectangle(0, 0, 0, 10).contains(0, 0));
}

TEST(Rectangle, IntersectsAndIntersection) {
  Rectangle a(0, 0, 10, 10);
  struct Case {
    const char* what;
    Rectangle o;
    bool intersects;
    std::array<double, 4> overlap;
  } cases[] = {
      {"touching edge", {10, 0, 5, 5}, false, {10, 0, 0, 5}},
      {"disjoint", {20, 20, 5, 5}, false, {20, 20, 0, 0}},
      {"touching corner", {10, 10, 5, 5}, false, {10, 10, 0, 0}},
      {"overlap", {5, -5, 10, 10}, true, {5, 0, 5, 5}},
      {"inside", {2, 3, 4, 5}, true, {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(a.intersects(c.o), c.intersects) << c.what;
    EXPECT_EQ(c.o.intersects(a), c.intersects) << c.what;
    // The corner is the larger left and top, even without overlap: for "disjoint" x is 20 and the
    // width min(10, 25) - 20 = -10 becomes 0.
    EXPECT_EQ(a.intersection(c.o).toArray(), c.overlap) << c.what;
  }
  // A not-a-number x fails both x comparisons, so only y can separate the rectangles.
  EXPECT_TRUE(a.intersects(Rectangle(RECTANGLE_NAN, 5, 1, 1)));
  EXPECT_FALSE(a.intersects(Rectangle(RECTANGLE_NAN, 50, 1, 1)));
}

TEST(Rectangle, PositionAndSizeAreSharedPoints) {
  Rectangle r(1, 2, 3, 4);
  Point& first = r.get_position();
  EXPECT_EQ(first.x, 1);
  r.translate(5, 5);
  Point& second = r.get_position();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.x, 6);
  EXPECT_EQ(first.y, 7);
  // Writing to the returned point leaves the rectangle at x 6.
  first.set(100, 100);
  EXPECT_EQ(r.x, 6);
  Point& size = r.get_size();
  EXPECT_EQ(size.x, 3);
  r.set_width(-9);
  // This call also brings the shared point up to date before its values are read.
  EXPECT_EQ(&r.get_size(), &size);
  EXPECT_EQ(size.x, 9);
  EXPECT_EQ(size.y, 4);
}
