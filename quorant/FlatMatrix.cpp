/*
 * Carries the part of the chain that leaves the inline path: it replays the kept calls into a
 * `Matrix4`, goes on there once the list is full, and writes quad corners through that matrix.
 */
#include "quorant/FlatMatrix.hpp"

#include <algorithm>

#include "quorant/Geom.hpp"

namespace quorant {

bool FlatMatrix::goOnLong(Call call, double a, double b, double c) {
  if (!long_) {
    // Done once, at the first call past the list: a ninth call lands on the product of the eight
    // kept.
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
      // `b` holds the reverse flag as 1 or 0.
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

void FlatMatrix::quadCorners(const Rectangle& r, std::vector<double>& out, bool flipped) const {
  out.resize(18);
  quadCorners(r, out.data(), flipped);
}

void FlatMatrix::fullQuadCorners(const Rectangle& r, double* out, bool flipped) const {
  std::vector<double> full;
  Geom::quadMatrixHelper(r, matrix(), full, flipped);
  std::copy(full.begin(), full.end(), out);
}

}  // namespace quorant
