/*
 * Pins down the number, geometry and array helpers of Mathz and the sorted insertion of Sort,
 * mostly with tables of inputs and expected results. The rows concentrate on the places where two
 * reasonable implementations would differ: signed zeros, not-a-number, swapped bounds, points
 * exactly on an edge, indexes past the end and equal keys. The tests share only a NaN constant and
 * can run in any order. Several helpers work in place and return their argument, so some checks
 * build on the array left by the line before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "quorant/Mathz.hpp"
#include "quorant/Sort.hpp"

using quorant::Mathz;
using quorant::Matrix4;
using quorant::Point;
using quorant::Rectangle;
using quorant::Sort;

namespace {
const double MATHZ_NAN = std::numeric_limits<double>::quiet_NaN();
}

TEST(Mathz, Modulus) {
  // A negative remainder gets b added once, whatever the sign of b: -1 mod 16 gives -1 + 16 = 15,
  // but -1 mod -3 gives -1 - 3 = -4. For -16 mod 16 the remainder is -0.0, which is not below zero
  // and stays as it is.
  struct Case {
    double a, b, expected;
  } cases[] = {
      {-1, 16, 15}, {17, 16, 1}, {16, 16, 0}, {-16, 16, -0.0}, {-1, -3, -4}, {5.5, 2, 1.5}, {-0.5, 2, 1.5},
  };
  for (const auto& c : cases) {
    double r = Mathz::modulus(c.a, c.b);
    EXPECT_EQ(r, c.expected) << c.a << " mod " << c.b;
    // -0.0 equals 0.0 in a comparison, so only the sign bit tells them apart.
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << c.a << " mod " << c.b;
  }
  EXPECT_TRUE(std::isnan(Mathz::modulus(3, 0)));
  // The remainder is exact, so large values stay in range.
  double big = Mathz::modulus(-1e17, 7);
  EXPECT_GE(big, 0);
  EXPECT_LT(big, 7);
}

TEST(Mathz, ClampSignAndNormalizeFloat) {
  EXPECT_EQ(Mathz::clamp(0, 10, 15), 10);
  EXPECT_EQ(Mathz::clamp(0, 10, -5), 0);
  // With the bounds the wrong way round the lower one wins: 3 is first cut to 1 and then raised to
  // 5.
  EXPECT_EQ(Mathz::clamp(5, 1, 3), 5);
  EXPECT_EQ(Mathz::clamp(0, 10, 4), 4);
  // NaN in any of the three places has to come through. Comparisons with NaN are false, so a plain
  // minimum and maximum could lose it.
  EXPECT_TRUE(std::isnan(Mathz::clamp(MATHZ_NAN, 10, 4)));
  EXPECT_TRUE(std::isnan(Mathz::clamp(0, MATHZ_NAN, 4)));
  EXPECT_TRUE(std::isnan(Mathz::clamp(0, 10, MATHZ_NAN)));

  EXPECT_EQ(Mathz::sign(0), 1);
  EXPECT_EQ(Mathz::sign(-0.0), 1);
  EXPECT_EQ(Mathz::sign(-0.001), -1);
  // Both zeros count as positive, and NaN, which is not >= 0, falls to -1. The result is never 0.
  EXPECT_EQ(Mathz::sign(MATHZ_NAN), -1);

  // Equal bounds would mean dividing 7 - 3 = 4 by zero; the shared bound 3 is returned instead.
  EXPECT_EQ(Mathz::normalizeFloat(7, 3, 3), 3);
  EXPECT_EQ(Mathz::normalizeFloat(15, 0, 10), 1.5);
  EXPECT_EQ(Mathz::normalizeFloat(15, 0, 10, true), 1);
  EXPECT_EQ(Mathz::normalizeFloat(-5, 0, 10, true), 0);
  // A reversed range works too: (5 - 10) / (0 - 10) = 0.5.
  EXPECT_EQ(Mathz::normalizeFloat(5, 10, 0), 0.5);

  EXPECT_EQ(Mathz::distance(3, -4), 5);
  EXPECT_EQ(Mathz::MAX_INT, 2147483647);
}

TEST(Mathz, EasingCurves) {
  // At 0.5 the enter curve gives 1 - 0.5 cubed = 0.875 and the exit curve 0.5 cubed = 0.125, so
  // they mirror each other. Inputs outside 0..1 are clamped for all but the sine, which swings
  // back to 0 at 2.
  struct Case {
    const char* what;
    double (*f)(double);
    double x, expected;
  } cases[] = {
      {"enter", Mathz::interpolateEnterSmoother, 0.5, 0.875},
      {"enter below", Mathz::interpolateEnterSmoother, -1, 0},
      {"enter above", Mathz::interpolateEnterSmoother, 2, 1},
      {"exit", Mathz::interpolateExitSmoother, 0.5, 0.125},
      {"exit below", Mathz::interpolateExitSmoother, -1, 0},
      {"exit above", Mathz::interpolateExitSmoother, 2, 1},
      {"smootherstep", Mathz::interpolateSmootherstep, 0.5, 0.5},
      {"smootherstep below", Mathz::interpolateSmootherstep, -3, 0},
      {"smootherstep above", Mathz::interpolateSmootherstep, 3, 1},
      {"sine", Mathz::interpolateSine, 0.5, 0.5},
      {"sine end", Mathz::interpolateSine, 1, 1},
      {"sine is periodic", Mathz::interpolateSine, 2, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.f(c.x), c.expected, 1e-15) << c.what;
}

TEST(Mathz, PointInQuadBothWindings) {
  Point a(0, 0), b(10, 0), c(10, 10), d(0, 10);
  // In this winding the edges y = 0 and x = 0 count as inside, including their far corners (10, 0)
  // and (0, 10). The rest of the edges x = 10 and y = 10 is outside, with the corner (10, 10).
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {
      {5, 5, true},    {5, 0, true},     {0, 5, true},     {0, 0, true},    {10, 0, true},
      {0, 10, true},   {10, 5, false},   {5, 10, false},   {10, 10, false}, {11, 5, false},
      {-1, -1, false}, {5, -0.1, false}, {9.9, 9.9, true},
  };
  for (const auto& k : cases) EXPECT_EQ(Mathz::pointInQuad(Point(k.x, k.y), a, b, c, d), k.inside) << k.x << "," << k.y;
  // The other winding moves the edge rule to the opposite sides.
  Case reversed[] = {{5, 5, true}, {0, 5, false}, {5, 0, false}, {10, 5, true}, {5, 10, true}, {11, 5, false}};
  for (const auto& k : reversed)
    EXPECT_EQ(Mathz::pointInQuad(Point(k.x, k.y), a, d, c, b), k.inside) << k.x << "," << k.y << " reversed";
}

// A point strictly inside is found in either winding. For one on an edge, the winding and the flag
// decide.
TEST(Mathz, PointInTriangleEdges) {
  Point a(0, 0), b(10, 0), c(0, 10);
  Point onEdge(5, 0);
  EXPECT_TRUE(Mathz::pointInTriangle(Point(2, 2), a, b, c));
  EXPECT_TRUE(Mathz::pointInTriangle(Point(2, 2), c, b, a));
  EXPECT_FALSE(Mathz::pointInTriangle(Point(8, 8), a, b, c));
  // With y downwards, a, b, c runs so that the other two products are positive: the edge is out
  // unless inclusive; in the other winding it is in either way.
  EXPECT_FALSE(Mathz::pointInTriangle(onEdge, a, b, c));
  EXPECT_TRUE(Mathz::pointInTriangle(onEdge, a, b, c, true));
  EXPECT_TRUE(Mathz::pointInTriangle(onEdge, c, b, a));
  EXPECT_FALSE(Mathz::pointInTriangle(onEdge, c, b, a, true));
}

TEST(Mathz, PointInTransformedRectangle) {
  Rectangle r(0, 0, 10, 20);
  Matrix4 m;
  // The turn sends (x, y) to (y, -x), and the move then adds 100 to x. Going back, (105, -2) is
  // the point (2, 5) of the rectangle and (118, -9) is (9, 18).
  m.rotate2D(std::numbers::pi / 2).translate(100, 0, 0);
  // The rectangle now spans x 100..120 and y -10..0.
  EXPECT_TRUE(Mathz::pointInTransformedRectangle(Point(105, -2), r, m));
  EXPECT_TRUE(Mathz::pointInTransformedRectangle(Point(118, -9), r, m));
  // Inside the rectangle before the transform, but not after it.
  EXPECT_FALSE(Mathz::pointInTransformedRectangle(Point(5, 5), r, m));
  EXPECT_FALSE(Mathz::pointInTransformedRectangle(Point(110, 5), r, m));
  EXPECT_TRUE(Mathz::pointInTransformedRectangle(Point(5, 5), r, Matrix4()));
}

TEST(Mathz, ArrayHelpers) {
  using V = std::vector<int>;
  // count elements from index on give way to source, so the array grows, shrinks or keeps its
  // length. A count reaching past the end removes what is there, and an index past the end
  // appends.
  struct SpliceCase {
    V target;
    size_t index, count;
    V source, expected;
  } splices[] = {
      {{0, 0, 0, 0}, 1, 2, {7, 8}, {0, 7, 8, 0}},
      {{0, 0, 0, 0}, 1, 1, {7, 8}, {0, 7, 8, 0, 0}},
      {{0, 0, 0, 0}, 1, 3, {7}, {0, 7}},
      {{0, 0}, 1, 2, {7, 8}, {0, 7, 8}},
      {{0, 0}, 5, 0, {7}, {0, 0, 7}},
      {{0, 0}, 5, 9, {}, {0, 0}},
  };
  for (auto& s : splices) EXPECT_EQ(Mathz::spliceInsert(s.target, s.index, s.count, s.source), s.expected);

  // Overwriting in place keeps the storage.
  std::vector<float> attribs(8, 0.f);
  // The address can only stay the same if replacing 4 values by 4 others neither reallocates nor
  // builds a new vector.
  const float* storage = attribs.data();
  Mathz::spliceInsert(attribs, 4, 4, std::vector<float>{1, 2, 3, 4});
  EXPECT_EQ(attribs.data(), storage);
  EXPECT_EQ(attribs[7], 4.f);

  V t{1, 2};
  EXPECT_EQ(&Mathz::pushAll(t, V{3, 4}), &t);
  EXPECT_EQ(t, (V{1, 2, 3, 4}));
  EXPECT_EQ(Mathz::insertAll(t, 1, V{8, 9}), (V{1, 8, 9, 2, 3, 4}));
  // Works on the result of the line before; index 99 is cut to the end.
  EXPECT_EQ(Mathz::insertAll(t, 99, V{5}), (V{1, 8, 9, 2, 3, 4, 5}));
}

TEST(Mathz, RepeatArray) {
  using V = std::vector<int>;
  // By default the array itself is repeated and returned. Passing false leaves the source alone
  // and gives a new array. A count of zero or less empties the result.
  V a{1, 2};
  EXPECT_EQ(&Mathz::repeatArray(a, 3), &a);
  EXPECT_EQ(a, (V{1, 2, 1, 2, 1, 2}));
  V once{1, 2};
  EXPECT_EQ(Mathz::repeatArray(once), (V{1, 2}));
  V zero{1, 2};
  EXPECT_TRUE(Mathz::repeatArray(zero, 0).empty());
  V negative{1, 2};
  EXPECT_TRUE(Mathz::repeatArray(negative, -2).empty());

  V source{1, 2};
  EXPECT_EQ(Mathz::repeatArray(source, 2, false), (V{1, 2, 1, 2}));
  EXPECT_EQ(source, (V{1, 2}));
  EXPECT_TRUE(Mathz::repeatArray(source, 0, false).empty());
  EXPECT_TRUE(Mathz::repeatArray(V{}, 3, false).empty());
  EXPECT_EQ(Mathz::repeatArray(source, 2, true), (V{1, 2, 1, 2}));
  EXPECT_EQ(source, (V{1, 2, 1, 2}));
  // A const array can be repeated only into a new one.
  const V fixed{5};
  EXPECT_EQ(Mathz::repeatArray(fixed, 3, false), (V{5, 5, 5}));
}

TEST(Sort, InsertKeepsTheArraySorted) {
  // Tagged values show where an equal value lands.
  struct Item {
    int key;
    std::string tag;
  };
  // The comparison gets the new value first and the element second; a negative answer puts the new
  // value before that element.
  auto byKey = [](const Item& v, const Item& e) { return v.key - e.key; };
  auto tags = [](const std::vector<Item>& items) {
    std::string out;
    for (const auto& i : items) out += i.tag;
    return out;
  };
  std::vector<Item> items{{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {3, "e"}};
  std::vector<Item> loose = items;
  // The search stops at the first equal item it meets, here the middle one, c, and inserts right
  // behind it.
  Sort::insert(loose, Item{2, "X"}, byKey);
  EXPECT_EQ(tags(loose), "abcXde");
  std::vector<Item> ordered = items;
  // With the last argument true the new item goes behind all its equals, so equal items keep the
  // order of their insertion.
  Sort::insert(ordered, Item{2, "X"}, byKey, true);
  EXPECT_EQ(tags(ordered), "abcdXe");

  std::vector<double> numbers;
  for (double v : {5.0, 1.0, 4.0, 1.0, 9.0, -2.0, 4.5}) Sort::insert(numbers, v);
  EXPECT_EQ(numbers, (std::vector<double>{-2, 1, 1, 4, 4.5, 5, 9}));
  std::vector<int> ints{1, 3};
  Sort::insert(ints, 0);
  // The default comparison is spelled out only to reach the argument after it.
  Sort::insert(ints, 4, Sort::Difference{}, true);
  EXPECT_EQ(ints, (std::vector<int>{0, 1, 3, 4}));

  // A comparison that answers not-a-number counts as "before".
  std::vector<double> nan{1, 2, 3};
  Sort::insert(nan, 7.0, [](double, double) { return MATHZ_NAN; });
  EXPECT_EQ(nan[0], 7);

  // With no elements there is nothing to compare against, so the comparison must not be called.
  int calls = 0;
  std::vector<int> empty;
  Sort::insert(empty, 4, [&](int, int) {
    ++calls;
    return 0;
  });
  EXPECT_EQ(empty, (std::vector<int>{4}));
  EXPECT_EQ(calls, 0);
}
