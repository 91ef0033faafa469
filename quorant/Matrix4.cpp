#include "quorant/Matrix4.hpp"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "quorant/MatrixProduct.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {

using Values = std::array<double, 16>;

// The argument read as 16 numbers, 0 where it is shorter.
Values padded(std::span<const double> v) {
  Values out{};
  size_t n = v.size() < 16 ? v.size() : 16;
  for (size_t i = 0; i < n; ++i) out[i] = v[i];
  return out;
}

// Whether every value is a number short of infinity. Over such a matrix the product with a
// translation, a scale or a turn about z keeps only the terms whose factor is not a constant 0:
// each left-out term is a finite value times 0, which adds nothing (at most the sign of a zero
// result differs). Over any other matrix the full product runs, so an infinity times 0 still
// makes its NaN where the full product makes one.
bool allFinite(const Values& v) {
  // x - x is 0 for a finite x and NaN otherwise: one sum in two lanes tells, without a branch
  // or a test per value.
  double even = 0, odd = 0;
  for (size_t i = 0; i < 16; i += 2) {
    even += v[i] - v[i];
    odd += v[i + 1] - v[i + 1];
  }
  return even + odd == 0;
}

}  // namespace

Matrix4& Matrix4::reset() {
  values = identity.values;
  return *this;
}

Matrix4& Matrix4::set(std::span<const double> v) {
  values = padded(v);
  return *this;
}

void multiplyValues(const Values& o, const Values& m, Values& out) {
  // Summed into a local, so no store can change a factor under the sums (and `out` may be one).
  Values r;
  for (int i = 0; i < 4; ++i) {
    const int c = 4 * i;
    r[c + 0] = o[c] * m[0] + o[c + 1] * m[4] + o[c + 2] * m[8] + o[c + 3] * m[12];
    r[c + 1] = o[c] * m[1] + o[c + 1] * m[5] + o[c + 2] * m[9] + o[c + 3] * m[13];
    r[c + 2] = o[c] * m[2] + o[c + 1] * m[6] + o[c + 2] * m[10] + o[c + 3] * m[14];
    r[c + 3] = o[c] * m[3] + o[c + 1] * m[7] + o[c + 2] * m[11] + o[c + 3] * m[15];
  }
  out = r;
}

Matrix4& Matrix4::multiply(std::span<const double> arg) {
  // Copy first: the argument may alias our own values.
  const Values m = padded(arg);
  multiplyValues(values, m, values);
  return *this;
}

// The three transforms below run for every quad of every particle and mob part each frame: over
// a finite matrix they make the products' non-zero terms alone, in the order the full product
// sums them (see `allFinite`).
Matrix4& Matrix4::translate(double x, double y, double z) {
  if (!allFinite(values)) {
    const Values t{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    return multiply(t);
  }
  for (size_t c = 0; c < 16; c += 4) {
    const double w = values[c + 3];
    values[c] = values[c] + w * x;
    values[c + 1] = values[c + 1] + w * y;
    values[c + 2] = values[c + 2] + w * z;
  }
  return *this;
}

Matrix4& Matrix4::scale(double x, double y, double z) {
  if (!allFinite(values)) {
    const Values t{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    return multiply(t);
  }
  for (size_t c = 0; c < 16; c += 4) {
    values[c] = values[c] * x;
    values[c + 1] = values[c + 1] * y;
    values[c + 2] = values[c + 2] * z;
  }
  return *this;
}

Matrix4& Matrix4::scale2D(double s) { return scale(s, s, s); }

Matrix4& Matrix4::rotate2D(double angle, bool reverse) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double g = reverse ? -1 : 1;
  const double down = -g * s, up = g * s;
  if (!allFinite(values)) {
    const Values t{c, down, 0, 0, up, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return multiply(t);
  }
  for (size_t k = 0; k < 16; k += 4) {
    const double a = values[k], b = values[k + 1];
    values[k] = a * c + b * up;
    values[k + 1] = a * down + b * c;
  }
  return *this;
}

Matrix4& Matrix4::rotate(double angle, Vector3& axis) {
  axis.normalize();
  const double x = axis.x, y = axis.y, z = axis.z;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1 - c;
  // clang-format off
  const Values r{x * x * t + c,     y * x * t - z * s, z * x * t + y * s, 0,
                 y * x * t + z * s, y * y * t + c,     z * y * t - x * s, 0,
                 z * x * t - y * s, z * y * t + x * s, z * z * t + c,     0,
                 0,                 0,                 0,                 1};
  // clang-format on
  return multiply(r);
}

Matrix4& Matrix4::shear2D(double a, double b) {
  const Values t{1, b, 0, 0, a, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  return multiply(t);
}

Matrix4& Matrix4::shear(double a, double b, double c, double d, double e, double f) {
  const Values t{1, c, e, 0, a, 1, f, 0, b, d, 1, 0, 0, 0, 0, 1};
  return multiply(t);
}

Matrix4& Matrix4::setPosition(double x, double y, double z) {
  values[12] = x;
  values[13] = y;
  values[14] = z;
  return *this;
}

Matrix4& Matrix4::setOrthographicMatrix(double height, double aspect, double zNear, double zFar) {
  values = Values{};
  values[0] = 2 / (aspect * height);
  values[5] = -2 / height;
  values[10] = 2 / (zFar - zNear);
  values[14] = -(zFar + zNear) / (zFar - zNear);
  values[15] = 1;
  return *this;
}

Matrix4& Matrix4::setPerspectiveMatrix(double fovDegrees, double aspect, double zNear, double zFar) {
  const double q = 1 / std::tan(fovDegrees * std::numbers::pi / 360);
  values = Values{};
  values[0] = q / aspect;
  values[5] = -q;
  values[10] = (zFar + zNear) / (zNear - zFar);
  values[11] = -1;
  values[14] = 2 * zNear * zFar / (zNear - zFar);
  values[15] = 0;
  return *this;
}

Matrix4& Matrix4::invert() {
  // Closed-form inverse by the adjugate: each entry is a cofactor (a 3 x 3 minor expanded into
  // six products), scaled by 1 / determinant. No pivoting and no tolerance: only an exact 0
  // determinant fails.
  const Values& m = values;
  Values inv{};
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0) {
    trace("Warning! Matrix can not be inverted.");
    values = identity.values;
    return *this;
  }
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  const double f = 1 / det;
  for (double& v : inv) v *= f;
  values = inv;
  return *this;
}

Matrix4 Matrix4::inverse() const {
  Matrix4 copy(*this);
  copy.invert();
  return copy;
}

Vector3 Matrix4::apply(Vector3& v, bool inPlace) const {
  return inPlace ? apply(v) : apply(static_cast<const Vector3&>(v));
}

}  // namespace quorant
