// The engine's 4 x 4 transform: 16 doubles in column-major order (row r, column c at 4c + r),
// handed to OpenGL untransposed.
//
// Every transform call multiplies the new transform in after the ones already there, so
// `reset().scale(2, 2, 2).rotate2D(a).translate(10, 0, 0)` scales a point first, then rotates it,
// then translates it. Calls change the matrix in place and return it so they chain.
#pragma once

#include <array>
#include <span>

#include "quorant/Vector3.hpp"

namespace quorant {

class Matrix4 {
 public:
  std::array<double, 16> values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // The identity, shared by `reset` and by the failure path of `invert`.
  static const Matrix4 identity;

  constexpr Matrix4() = default;
  // Starts as the identity, then copies `v` in with `set`.
  explicit Matrix4(std::span<const double> v) { set(v); }

  Matrix4& reset();
  // values[i] = v[i] for i = 0..15; places past the end of a shorter `v` become 0.
  Matrix4& set(std::span<const double> v);
  // values = m x values (column-major): `m`'s transform applies after the ones already here.
  // `m` may be this matrix's own values; shorter arrays read as 0 in the missing places.
  Matrix4& multiply(std::span<const double> m);

  Matrix4& translate(double x = 0, double y = 0, double z = 0);
  Matrix4& scale(double x = 1, double y = 1, double z = 1);
  // Uniform scale; z is scaled too.
  Matrix4& scale2D(double s = 1);
  // Rotation about the z axis; `reverse` turns the angle the other way.
  Matrix4& rotate2D(double angle, bool reverse = false);
  // Axis-angle rotation. The axis is normalised in place: the caller's vector changes.
  Matrix4& rotate(double angle, Vector3& axis);
  Matrix4& rotate(double angle, Vector3&& axis) { return rotate(angle, axis); }
  // x' = x + a·y, y' = y + b·x.
  Matrix4& shear2D(double a = 0, double b = 0);
  // x' = x + a·y + b·z, y' = y + c·x + d·z, z' = z + e·x + f·y.
  Matrix4& shear(double a = 0, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0);
  // Overwrites the translation without multiplying; a left-out coordinate becomes 1, not 0.
  Matrix4& setPosition(double x = 1, double y = 1, double z = 1);

  // Replace the whole matrix. Both flip y so that it grows downwards on screen.
  Matrix4& setOrthographicMatrix(double height = 400, double aspect = 1, double zNear = 0.1, double zFar = 1000);
  Matrix4& setPerspectiveMatrix(double fovDegrees = 45, double aspect = 1, double zNear = 0.1, double zFar = 1000);

  // Inverts in place. A determinant of exactly 0 writes a warning line and leaves the identity.
  Matrix4& invert();
  // An inverted copy; this matrix is unchanged.
  Matrix4 inverse() const;

  double getX() const { return values[12]; }
  double getY() const { return values[13]; }
  double getZ() const { return values[14]; }

  // Transforms a point with w = 1. The fourth row is ignored: there is no division by w.
  // In place (the usual form): the results go into `v`, which is returned.
  Vector3& apply(Vector3& v) const;
  // With `inPlace` false a new vector is returned and `v` stays as it was.
  Vector3 apply(Vector3& v, bool inPlace) const;
  // A temporary or a const point can only give a new vector.
  Vector3 apply(const Vector3& v) const;
};

inline constexpr Matrix4 Matrix4::identity{};

// Here, not out of line: every corner of every quad of a pool goes through it.
inline Vector3 Matrix4::apply(const Vector3& v) const {
  const std::array<double, 16>& m = values;
  return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                 m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
}

inline Vector3& Matrix4::apply(Vector3& v) const {
  v = apply(static_cast<const Vector3&>(v));
  return v;
}

}  // namespace quorant
