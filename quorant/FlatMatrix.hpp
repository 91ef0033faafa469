// A chain of translations, scales and turns about z from the identity, for quads drawn flat in the
// plane (the particles' thousands each frame): the same numbers as the `Matrix4` that `reset` and
// the same calls in the same order make, worked out on the eight values that move a point of the
// plane (the top two rows of the four columns) and the z scale, without the 4 x 4 products.
//
// Over a finite matrix a `Matrix4` translation, scale or turn makes the non-zero terms of its
// product alone; the numbers here are those terms. A chain that meets an infinity or a NaN (an
// argument, or a product too large for a double) leaves that path in `Matrix4`: its 0 times an
// infinity makes a NaN where these terms would not. So the calls are kept as well, and a reader
// that finds a value here not finite gets the `Matrix4` of the same calls made again. A chain
// longer than the list holds goes on in a `Matrix4` from its last call kept.
//
// The calls and the corners are made inline: the particles make them thousands of times a frame,
// and a call per step costs more than its few products (the doubles it holds are spilled).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class FlatMatrix {
 public:
  // The identity.
  [[gnu::always_inline]] FlatMatrix& reset() {
    plane_ = IDENTITY_PLANE;
    zScale_ = 1;
    calls_ = 0;
    long_ = false;
    return *this;
  }
  // As `Matrix4::translate(x, y, 0)`.
  [[gnu::always_inline]] FlatMatrix& translate(double x = 0, double y = 0) {
    if (keep(Call::TRANSLATE, x, y, 0)) {
      // The bottom row is (0, 0, 0, 1) under these calls: the first three columns gain 0 times
      // the shift (which can turn a -0 into a 0), the last the shift itself.
      for (size_t c = 0; c < 6; c += 2) {
        plane_[c] = plane_[c] + 0.0 * x;
        plane_[c + 1] = plane_[c + 1] + 0.0 * y;
      }
      plane_[6] = plane_[6] + x;
      plane_[7] = plane_[7] + y;
    }
    return *this;
  }
  // As `Matrix4::scale(x, y)` (z scaled by 1).
  [[gnu::always_inline]] FlatMatrix& scale(double x = 1, double y = 1) { return scaled(x, y, 1); }
  // As `Matrix4::scale2D(s)`.
  [[gnu::always_inline]] FlatMatrix& scale2D(double s = 1) { return scaled(s, s, s); }
  // As `Matrix4::rotate2D(angle, reverse)`.
  [[gnu::always_inline]] FlatMatrix& rotate2D(double angle, bool reverse = false) {
    if (keep(Call::TURN, angle, reverse ? 1 : 0, 0)) {
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      const double g = reverse ? -1 : 1;
      const double down = -g * s, up = g * s;
      for (size_t k = 0; k < 8; k += 2) {
        const double a = plane_[k], b = plane_[k + 1];
        plane_[k] = a * c + b * up;
        plane_[k + 1] = a * down + b * c;
      }
    }
    return *this;
  }

  // The `Matrix4` of the same calls.
  Matrix4 matrix() const;
  // What `Geom::quadMatrixHelper(r, matrix(), out, flipped)` writes: the 18 corner values of the
  // rectangle through the matrix.
  void quadCorners(const Rectangle& r, std::vector<double>& out, bool flipped = false) const;
  // The same 18 values into `out` (room for 18): a writer of thousands of quads a frame keeps
  // them on its stack.
  void quadCorners(const Rectangle& r, double* out, bool flipped = false) const {
    quadCorners(r.x, r.y, r.get_width(), r.get_height(), out, flipped);
  }
  // The same for the rectangle (x, y, w, h) as a `Rectangle` holds it (w and h not negative).
  [[gnu::always_inline]] void quadCorners(double x, double y, double w, double h, double* out,
                                          bool flipped = false) const {
    if (long_ || !finite()) return fullQuadCorners(Rectangle(x, y, w, h), out, flipped);
    const double xs[4] = {x, x + w, x, x + w};
    const double ys[4] = {y, y, y + h, y + h};
    // A point (px, py, 0) through the matrix, as `Matrix4::apply` sums it.
    const double zx = plane_[4] * 0.0, zy = plane_[5] * 0.0;
    double cx[4], cy[4];
    for (size_t k = 0; k < 4; ++k) {
      cx[k] = plane_[0] * xs[k] + plane_[2] * ys[k] + zx + plane_[6];
      cy[k] = plane_[1] * xs[k] + plane_[3] * ys[k] + zy + plane_[7];
    }
    static constexpr size_t NORMAL_ORDER[6] = {0, 2, 1, 1, 2, 3};
    static constexpr size_t FLIPPED_ORDER[6] = {1, 3, 0, 0, 3, 2};
    const size_t* order = flipped ? FLIPPED_ORDER : NORMAL_ORDER;
    for (size_t i = 0; i < 6; ++i) {
      out[i * 3] = cx[order[i]];
      out[i * 3 + 1] = cy[order[i]];
      out[i * 3 + 2] = 0.0;
    }
  }

 private:
  enum class Call : uint8_t { TRANSLATE, SCALE, TURN };
  struct Kept {
    Call call;
    double a, b, c;
  };
  static constexpr size_t MOST_CALLS = 8;
  // m0, m1, m4, m5, m8, m9, m12, m13 of the identity.
  static constexpr std::array<double, 8> IDENTITY_PLANE = {1, 0, 0, 1, 0, 0, 0, 0};

  [[gnu::always_inline]] FlatMatrix& scaled(double x, double y, double z) {
    if (keep(Call::SCALE, x, y, z)) {
      for (size_t c = 0; c < 8; c += 2) {
        plane_[c] = plane_[c] * x;
        plane_[c + 1] = plane_[c + 1] * y;
      }
      zScale_ = zScale_ * z;
    }
    return *this;
  }
  // Keeps the call; false when the chain has gone on in `long_` (the call made there).
  [[gnu::always_inline]] bool keep(Call call, double a, double b, double c) {
    if (!long_ && calls_ < MOST_CALLS) {
      kept_[calls_++] = {call, a, b, c};
      return true;
    }
    return goOnLong(call, a, b, c);
  }
  bool goOnLong(Call call, double a, double b, double c);
  // The kept calls made again from the identity in `Matrix4`.
  Matrix4 replayed() const;
  static void apply(Matrix4& m, const Kept& k);
  // Whether the plane values (and the z scale) are all numbers short of infinity.
  bool finite() const {
    // x - x is 0 for a finite x and NaN otherwise. Summed as a tree rather than one after another:
    // every quad waits on this check, and a chain of nine additions is nine additions' latency.
    const double a = (plane_[0] - plane_[0]) + (plane_[1] - plane_[1]);
    const double b = (plane_[2] - plane_[2]) + (plane_[3] - plane_[3]);
    const double c = (plane_[4] - plane_[4]) + (plane_[5] - plane_[5]);
    const double d = (plane_[6] - plane_[6]) + (plane_[7] - plane_[7]);
    return ((a + b) + (c + d)) + (zScale_ - zScale_) == 0;
  }
  // The corners through the `Matrix4` of the calls.
  void fullQuadCorners(const Rectangle& r, double* out, bool flipped) const;

  // Column by column, the top two rows: m0, m1 | m4, m5 | m8, m9 | m12, m13.
  std::array<double, 8> plane_ = IDENTITY_PLANE;
  // m10.
  double zScale_ = 1;
  std::array<Kept, MOST_CALLS> kept_{};
  size_t calls_ = 0;
  // Past `MOST_CALLS` calls: the chain is `longMatrix_`.
  bool long_ = false;
  Matrix4 longMatrix_;
};

}  // namespace quorant
