/*
 * Checks Matrix4 and Vector3 against hand-computed points and against full matrix products. The
 * matrix is sixteen numbers with the translation at 12 to 14, and a chained call applies its
 * transform after those already in the matrix. Many methods change their object or even their
 * argument and return it, so the tests watch closely what is modified and what is copied. Failed
 * inversions are observed through the captured trace lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "support/TraceCapture.hpp"

using quorant::Matrix4;
using quorant::Vector3;

namespace {

void expectPoint(const Vector3& v, double x, double y, double z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-12) << what;
  EXPECT_NEAR(v.y, y, 1e-12) << what;
  EXPECT_NEAR(v.z, z, 1e-12) << what;
}

// The tests compare this with fixed totals, so the captured lines must hold no such warning when a
// test begins.
size_t warningCount() {
  size_t n = 0;
  for (const auto& line : varnel_test::traceLines())
    if (line.message == "Warning! Matrix can not be inverted.") ++n;
  return n;
}

}  // namespace

TEST(Matrix4, StartsAsIdentityAndResetRestoresIt) {
  Matrix4 m;
  EXPECT_EQ(m.values, Matrix4::identity.values);
  m.translate(3, 4, 5).rotate2D(1).scale(2, 3, 4).shear(1, 2, 3, 4, 5, 6);
  EXPECT_NE(m.values, Matrix4::identity.values);
  EXPECT_EQ(m.reset().values, Matrix4::identity.values);
}

TEST(Matrix4, DefaultsLeaveTheMatrixAloneExceptSetPosition) {
  Matrix4 m;
  m.translate().scale().scale2D().shear().shear2D().rotate2D(0);
  EXPECT_EQ(m.values, Matrix4::identity.values);
  // Unlike translate, which defaults to 0, setPosition defaults to 1 on each axis. That is why z
  // is 1 again after setPosition(7, 8).
  m.setPosition();
  EXPECT_EQ(m.getX(), 1);
  EXPECT_EQ(m.getY(), 1);
  EXPECT_EQ(m.getZ(), 1);
  m.setPosition(7, 8);
  EXPECT_EQ(m.getX(), 7);
  EXPECT_EQ(m.getZ(), 1);
}

TEST(Matrix4, SetAndConstructorPadShortArraysWithZeros) {
  std::vector<double> shortOne{1, 2, 3};
  Matrix4 m(shortOne);
  // The unnamed rest of a std::array initializer is zero, so this expects thirteen zeros after 1,
  // 2, 3.
  EXPECT_EQ(m.values, (std::array<double, 16>{1, 2, 3}));
  // Of a longer input only the first sixteen numbers have a place.
  m.set(std::vector<double>(20, 5.0));
  EXPECT_EQ(m.values[15], 5);
}

TEST(Matrix4, LaterTransformsApplyAfterEarlierOnes) {
  // Order decides the result: (1 + 10) * 2 = 22, against 1 * 2 + 10 = 12.
  Vector3 p(1, 0, 0);
  Matrix4().translate(10, 0, 0).scale(2, 2, 2).apply(p);
  expectPoint(p, 22, 0, 0, "translate then scale");
  // apply has overwritten p, so it is set again for the second case.
  p.set(1, 0, 0);
  Matrix4().scale(2, 2, 2).translate(10, 0, 0).apply(p);
  expectPoint(p, 12, 0, 0, "scale then translate");
  Vector3 q = Matrix4().scale(2, 2, 2).rotate2D(std::numbers::pi / 2).translate(10, 0, 0).apply(Vector3(1, 0, 0));
  // (1, 0) is scaled to (2, 0), turned to (0, -2) and moved to (10, -2).
  expectPoint(q, 10, -2, 0, "scale, rotate, translate");
}

TEST(Matrix4, RotationsAndShears) {
  // A positive angle takes x to -y, and the reversed flag takes it to +y. shear2D(2, 3) on (1, 1)
  // gives 1 + 2 * 1 = 3 and 3 * 1 + 1 = 4. The six shear factors go in pairs to x, y and z: 1 + 1
  // + 2 = 4, 1 + 3 + 4 = 8 and 1 + 5 + 6 = 12.
  struct Case {
    const char* what;
    Matrix4 m;
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {"rotate2D", Matrix4().rotate2D(std::numbers::pi / 2), {1, 0, 0}, {0, -1, 0}},
      {"rotate2D reversed", Matrix4().rotate2D(std::numbers::pi / 2, true), {1, 0, 0}, {0, 1, 0}},
      {"rotate about z", Matrix4().rotate(std::numbers::pi / 2, Vector3(0, 0, 1)), {1, 0, 0}, {0, -1, 0}},
      {"rotate about x", Matrix4().rotate(std::numbers::pi / 2, Vector3(1, 0, 0)), {0, 1, 0}, {0, 0, -1}},
      {"shear2D", Matrix4().shear2D(2, 3), {1, 1, 0}, {3, 4, 0}},
      {"shear", Matrix4().shear(1, 2, 3, 4, 5, 6), {1, 1, 1}, {4, 8, 12}},
      {"scale2D scales z", Matrix4().scale2D(3), {1, 1, 1}, {3, 3, 3}},
  };
  for (auto& c : cases) expectPoint(c.m.apply(c.in), c.out.x, c.out.y, c.out.z, c.what);
  // About z, the axis-angle rotation is the same matrix as the 2-D one.
  Matrix4 a, b;
  a.rotate(0.7, Vector3(0, 0, 1));
  b.rotate2D(0.7);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.values[i], b.values[i], 1e-15) << i;
}

TEST(Matrix4, RotateNormalisesTheCallersAxis) {
  Vector3 axis(0, 0, 2);
  // rotate brings the caller's axis to length 1 in place, so an axis passed in may come back
  // changed.
  Matrix4().rotate(1, axis);
  expectPoint(axis, 0, 0, 1, "axis");
  Vector3 zero;
  Matrix4 m;
  m.rotate(1, zero);
  EXPECT_TRUE(std::isnan(zero.x));
  // A zero axis divides 0 by 0, and the NaN spreads through the product. Values 3, 7, 11 and 15
  // escape because the rotation has plain zeros and a one in its fourth row.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(std::isnan(m.values[i]), i % 4 != 3) << i;
}

TEST(Matrix4, MultiplyByItsOwnValuesSquares) {
  Matrix4 m;
  m.translate(1, 2, 3).scale(2, 3, 4);
  Matrix4 expected(m.values);
  expected.multiply(Matrix4(m.values).values);
  // The argument is the very array being written, so multiply must not read a value it has already
  // replaced. The expected matrix is built from separate copies.
  m.multiply(m.values);
  EXPECT_EQ(m.values, expected.values);
  Vector3 p = m.apply(Vector3(0, 0, 0));
  // f(p) = (p + t) * s applied twice to the origin.
  expectPoint(p, 6, 24, 60, "squared");
}

// Translate, scale and the turn about z make the same numbers as multiplying by their matrices
// in full, over turned, sheared and projecting matrices, and over ones holding an infinity or a
// NaN (where 0 times the infinity must still make its NaN).
TEST(Matrix4, TransformsMakeTheFullProductsNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Matrix4> over = {Matrix4(), Matrix4().scale(2, -3, 4).rotate2D(0.3).translate(5, -6, 7),
                               Matrix4().shear(0.1, 0.2, 0.3, 0.4, 0.5, 0.6).rotate(0.5, Vector3(1, 2, 3)),
                               Matrix4().setPerspectiveMatrix(60, 1.5, 0.5, 50).translate(1e-300, -1e300, 3)};
  // Indexes 1 and 2 refer to the turned and the sheared matrix in the list above, so its order
  // matters.
  Matrix4 infinite = over[1];
  infinite.values[4] = inf;
  Matrix4 notANumber = over[2];
  notANumber.values[9] = std::nan("");
  over.push_back(infinite);
  over.push_back(notANumber);
  // The lambdas below become plain function pointers and cannot capture, so they repeat 2.1 as a
  // literal. It has to match this angle.
  const double angle = 2.1, c = std::cos(angle), s = std::sin(angle);
  struct Case {
    const char* what;
    void (*apply)(Matrix4&);
    std::array<double, 16> full;
  } cases[] = {
      {"translate", [](Matrix4& m) { m.translate(1.5, -2.25, 1e-3); },
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5, -2.25, 1e-3, 1}},
      {"translate by infinity", [](Matrix4& m) { m.translate(std::numeric_limits<double>::infinity(), 0, 0); },
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, inf, 0, 0, 1}},
      {"scale", [](Matrix4& m) { m.scale(-0.5, 3, 1e10); }, {-0.5, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1e10, 0, 0, 0, 0, 1}},
      {"rotate2D", [](Matrix4& m) { m.rotate2D(2.1); }, {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"rotate2D reversed", [](Matrix4& m) { m.rotate2D(2.1, true); },
       {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const Case& k : cases)
    for (size_t i = 0; i < over.size(); ++i) {
      // Both start from the same matrix; one takes the transform's own route, the other the full
      // product.
      Matrix4 made = over[i], full = over[i];
      k.apply(made);
      full.multiply(k.full);
      for (size_t v = 0; v < 16; ++v) {
        // NaN is unequal to itself and needs its own check. Other values must match exactly, with
        // no tolerance.
        if (std::isnan(full.values[v])) {
          EXPECT_TRUE(std::isnan(made.values[v])) << k.what << " over matrix " << i << ", value " << v;
        } else {
          EXPECT_EQ(made.values[v], full.values[v]) << k.what << " over matrix " << i << ", value " << v;
        }
      }
    }
}

TEST(Matrix4, ApplyInPlaceOrNew) {
  Matrix4 m;
  m.translate(1, 2, 3);
  Vector3 v(1, 1, 1);
  // With false the result is a new vector. Without the flag, or with true, v itself is changed and
  // returned.
  Vector3 fresh = m.apply(v, false);
  expectPoint(v, 1, 1, 1, "source kept");
  expectPoint(fresh, 2, 3, 4, "new vector");
  Vector3& same = m.apply(v);
  EXPECT_EQ(&same, &v);
  expectPoint(v, 2, 3, 4, "in place");
  m.apply(v, true);
  expectPoint(v, 3, 5, 7, "in place with flag");
  // No division by w: a projection's fourth row is ignored.
  Matrix4 p;
  p.setPerspectiveMatrix();
  Vector3 q = p.apply(Vector3(0, 0, -10));
  // Row three alone gives z: -10 times value 10, plus value 14.
  EXPECT_NEAR(q.z, -10 * p.values[10] + p.values[14], 1e-12);
}

TEST(Matrix4, Projections) {
  Matrix4 o;
  // The translation beforehand shows that setting a projection replaces the whole matrix instead
  // of multiplying into it.
  o.translate(5, 5, 5).setOrthographicMatrix();
  std::array<double, 16> ortho{};
  ortho[0] = 0.005;
  // Negative, as in the perspective matrix below: both projections flip y.
  ortho[5] = -0.005;
  ortho[10] = 2 / 999.9;
  ortho[14] = -1000.1 / 999.9;
  ortho[15] = 1;
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(o.values[i], ortho[i]) << i;

  Matrix4 p;
  // Half of 90 degrees has the tangent 1, so value 0 is 1 / 2 for the aspect 2 and value 5 is -1.
  // Near 1 and far 3 give -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3.
  p.setPerspectiveMatrix(90, 2, 1, 3);
  EXPECT_DOUBLE_EQ(p.values[0], 0.5);
  EXPECT_DOUBLE_EQ(p.values[5], -1);
  EXPECT_DOUBLE_EQ(p.values[10], -2);
  EXPECT_EQ(p.values[11], -1);
  EXPECT_DOUBLE_EQ(p.values[14], -3);
  EXPECT_EQ(p.values[15], 0);
}

TEST(Matrix4, InvertUndoesTheTransform) {
  Matrix4 m;
  m.scale(2, 3, 4).rotate(0.5, Vector3(1, 2, 3)).translate(7, -8, 9).shear(0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
  // inverse returns a new matrix and leaves m as it was, which the checks below rely on. invert
  // works in place.
  Matrix4 inv = m.inverse();
  Matrix4 product(m.values);
  product.multiply(inv.values);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.values[i], Matrix4::identity.values[i], 1e-12) << i;
  Vector3 p = inv.apply(m.apply(Vector3(1, 2, 3)));
  expectPoint(p, 1, 2, 3, "round trip");
  EXPECT_EQ(warningCount(), 0u);
}

TEST(Matrix4, SingularInvertWarnsAndLeavesIdentity) {
  std::array<double, 16> zeros{};
  Matrix4 m(zeros);
  // All zeros means a determinant of zero. The copy becomes the identity, m keeps its zeros, and
  // one warning is traced.
  Matrix4 inv = m.inverse();
  EXPECT_EQ(inv.values, Matrix4::identity.values);
  EXPECT_EQ(m.values, zeros);
  EXPECT_EQ(warningCount(), 1u);
  m.invert();
  EXPECT_EQ(m.values, Matrix4::identity.values);
  EXPECT_EQ(warningCount(), 2u);
  EXPECT_TRUE(varnel_test::traced("Warning! Matrix can not be inverted."));
  // Only an exact zero fails: a nearly singular matrix is still inverted.
  Matrix4 tiny;
  // The determinant is 1e-100, tiny but not zero, so there is an inverse with 1e100 in the first
  // place and no further warning.
  tiny.scale(1e-100, 1, 1).invert();
  EXPECT_DOUBLE_EQ(tiny.values[0], 1e100);
  EXPECT_EQ(warningCount(), 2u);
}

TEST(Vector3, BasicsAndCross) {
  Vector3 v(3, 4);
  EXPECT_EQ(v.z, 0);
  EXPECT_EQ(v.length(), 5);
  v.normalize();
  expectPoint(v, 0.6, 0.8, 0, "normalised");
  Vector3 c = v.clone();
  c.subtract(Vector3(0.6, 0.8, 1));
  expectPoint(c, 0, 0, -1, "subtract");
  expectPoint(v, 0.6, 0.8, 0, "clone is separate");
  Vector3 zero;
  // There is no special case for length 0: each part becomes 0 / 0, which is NaN.
  zero.normalize();
  EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));

  Vector3 a(1, 0, 0), b(0, 1, 0);
  expectPoint(Vector3::cross(a, b), 0, 0, 1, "new");
  // The third argument receives the result and is returned. It may be one of the inputs, so they
  // must be read in full before it is written.
  Vector3& r = Vector3::cross(a, b, a);
  EXPECT_EQ(&r, &a);
  expectPoint(a, 0, 0, 1, "target is a");
  Vector3 x(2, 3, 4), y(5, 6, 7);
  Vector3::cross(x, y, y);
  // 3 * 7 - 4 * 6 = -3, 4 * 5 - 2 * 7 = 6 and 2 * 6 - 3 * 5 = -3. Writing x of the target too
  // early would spoil the other two.
  expectPoint(y, -3, 6, -3, "target is b");
}
