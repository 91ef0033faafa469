#include "quorant/FlatMatrix.hpp"

#include "quorant/Geom.hpp"

namespace quorant {

bool FlatMatrix::goOnLong(Call call, double a, double b, double c) {
  if (!long_) {
    longMatrix_ = replayed();
    long_ = true;
  }
  apply(longMatrix_, {call, a, b, c});
  return false;
}

void FlatMatrix::apply(Matrix4& m, const Kept& k) {
  switch (k.call) {
    case Call::TRANSLATE:
      m.translate(k.a, k.b, 0);
      break;
    case Call::SCALE:
      m.scale(k.a, k.b, k.c);
      break;
    case Call::TURN:
      m.rotate2D(k.a, k.b != 0);
      break;
  }
}

Matrix4 FlatMatrix::replayed() const {
  Matrix4 m;
  for (size_t i = 0; i < calls_; ++i) apply(m, kept_[i]);
  return m;
}

Matrix4 FlatMatrix::matrix() const { return long_ ? longMatrix_ : replayed(); }

bool FlatMatrix::finite() const {
  // x - x is 0 for a finite x and NaN otherwise.
  double sum = zScale_ - zScale_;
  for (const double v : plane_) sum += v - v;
  return sum == 0;
}

void FlatMatrix::quadCorners(const Rectangle& r, std::vector<double>& out, bool flipped) const {
  if (long_ || !finite()) {
    Geom::quadMatrixHelper(r, matrix(), out, flipped);
    return;
  }
  const double x = r.x, y = r.y, w = r.get_width(), h = r.get_height();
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
  out.resize(18);
  double* o = out.data();
  for (size_t i = 0; i < 6; ++i) {
    o[i * 3] = cx[order[i]];
    o[i * 3 + 1] = cy[order[i]];
    o[i * 3 + 2] = 0.0;
  }
}

}  // namespace quorant
