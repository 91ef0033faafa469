/*
 * Limits and wraps numbers, shapes easing curves and tests whether points lie in shapes. The shape
 * tests are layered: a rectangle's corners are transformed into a quad, the quad is tried as two
 * triangles, and a triangle compares the signs of three cross products.
 */
#include "quorant/Mathz.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "quorant/Vector3.hpp"

namespace quorant {

namespace {

// Not-a-number fails both comparisons and passes through to the curves.
double unit(double x) {
  if (x > 1) return 1;
  if (x < 0) return 0;
  return x;
}

}  // namespace

double Mathz::clamp(double min, double max, double value) {
  // Comparisons with not-a-number are false, so without this test a not-a-number limit would
  // simply be ignored.
  if (std::isnan(min) || std::isnan(max) || std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();
  double capped = value > max ? max : value;
  return capped < min ? min : capped;
}

int32_t Mathz::truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast, because converting an out-of-range double to int32_t is
  // undefined behaviour.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double Mathz::distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double Mathz::modulus(double a, double b) {
  double r = std::fmod(a, b);
  // For example, (-1, 16) leaves -1 here and gives 15.
  if (r < 0) r += b;
  return r;
}

int Mathz::sign(double x) { return x >= 0 ? 1 : -1; }

double Mathz::normalizeFloat(double value, double min, double max, bool clamp) {
  if (min == max) return min;
  double t = (value - min) / (max - min);
  return clamp ? Mathz::clamp(0, 1, t) : t;
}

double Mathz::interpolateSine(double x) { return 0.5 - std::cos(x * std::numbers::pi) * 0.5; }

double Mathz::interpolateSmootherstep(double x) {
  double c = unit(x);
  // 6c^5 - 15c^4 + 10c^3 in nested form; 0.5 gives 0.125 * 4 = 0.5.
  return c * c * c * (c * (6 * c - 15) + 10);
}

double Mathz::interpolateEnterSmoother(double x) {
  double u = 1 - unit(x);
  return 1 - u * u * u;
}

double Mathz::interpolateExitSmoother(double x) {
  double c = unit(x);
  return c * c * c;
}

bool Mathz::pointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c, bool inclusive) {
  // The cross products of the edges b->c, a->b and c->a with the vector from the edge's start to p.
  double d1 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
  double d2 = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
  double d3 = (p.y - c.y) * (a.x - c.x) - (p.x - c.x) * (a.y - c.y);
  bool s1 = inclusive ? d1 >= 0 : d1 > 0;
  bool s2 = inclusive ? d2 >= 0 : d2 > 0;
  bool s3 = inclusive ? d3 >= 0 : d3 > 0;
  // Reversing the winding flips all three signs together, so agreement is tested, not a particular
  // sign.
  return s1 == s2 && s2 == s3;
}

bool Mathz::pointInQuad(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d) {
  return pointInTriangle(p, a, b, d, true) || pointInTriangle(p, b, c, d);
}

bool Mathz::pointInTransformedRectangle(const Point& p, const Rectangle& r, const Matrix4& m) {
  // The corners must run around the outline, as pointInQuad splits them by position.
  Vector3 corners[4] = {{r.get_left(), r.get_top(), 0},
                        {r.get_right(), r.get_top(), 0},
                        {r.get_right(), r.get_bottom(), 0},
                        {r.get_left(), r.get_bottom(), 0}};
  for (Vector3& v : corners) m.apply(v);
  return pointInQuad(p, Point(corners[0].x, corners[0].y), Point(corners[1].x, corners[1].y),
                     Point(corners[2].x, corners[2].y), Point(corners[3].x, corners[3].y));
}

}  // namespace quorant
