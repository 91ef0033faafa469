#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "quorant/FlatMatrix.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Rectangle.hpp"

using quorant::FlatMatrix;
using quorant::Matrix4;

namespace {

// One call of a chain, made on both matrices.
struct Call {
  enum Kind { TRANSLATE, SCALE, SCALE_2D, TURN, TURN_BACK } kind;
  double a = 0, b = 0;
};

void make(const std::vector<Call>& chain, FlatMatrix& flat, Matrix4& full) {
  flat.reset();
  full.reset();
  for (const Call& c : chain) switch (c.kind) {
      case Call::TRANSLATE:
        flat.translate(c.a, c.b);
        full.translate(c.a, c.b);
        break;
      case Call::SCALE:
        flat.scale(c.a, c.b);
        full.scale(c.a, c.b);
        break;
      case Call::SCALE_2D:
        flat.scale2D(c.a);
        full.scale2D(c.a);
        break;
      case Call::TURN:
        flat.rotate2D(c.a);
        full.rotate2D(c.a);
        break;
      case Call::TURN_BACK:
        flat.rotate2D(c.a, true);
        full.rotate2D(c.a, true);
        break;
    }
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

std::string describe(const std::vector<Call>& chain) {
  static const char* NAMES[] = {"translate", "scale", "scale2D", "rotate2D", "rotate2D back"};
  std::string s;
  for (const Call& c : chain) s += std::string(NAMES[c.kind]) + "(" + std::to_string(c.a) + ", " + std::to_string(c.b) + ") ";
  return s;
}

// The corners of a quad and the matrix are the `Matrix4`'s of the same chain bit for bit (a -0
// for a 0 and a NaN included), whether quad is turned or mirrored, the chain's numbers are
// ordinary, overflow, or hold an infinity or a NaN, and however long the chain is.
void expectTheFullChainsBits(const std::vector<Call>& chain, const quorant::Rectangle& quad) {
  FlatMatrix flat;
  Matrix4 full;
  make(chain, flat, full);
  const Matrix4 made = flat.matrix();
  EXPECT_EQ(std::memcmp(made.values.data(), full.values.data(), sizeof(full.values)), 0) << describe(chain);
  for (const bool flipped : {false, true}) {
    std::vector<double> corners, expected;
    flat.quadCorners(quad, corners, flipped);
    quorant::Geom::quadMatrixHelper(quad, full, expected, flipped);
    EXPECT_TRUE(sameBits(corners, expected)) << describe(chain) << (flipped ? " mirrored" : "");
  }
}

}  // namespace

TEST(FlatMatrix, CornersAndMatrixAreTheFullChainsBitForBit) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  // The particles' own chains, then the special numbers.
  const std::vector<std::vector<Call>> chains = {
      {},
      {{Call::TRANSLATE, -1.0 / 60, -0.8}, {Call::SCALE, 1.5, 1}, {Call::TRANSLATE, 12.3, -45.6}},
      {{Call::TRANSLATE, -1.0 / 12, -1.0 / 12}, {Call::TURN, 0.7}, {Call::SCALE_2D, 1.3}, {Call::TRANSLATE, 3, 4}},
      {{Call::TRANSLATE, -0.05, -0.05}, {Call::SCALE_2D, 0}, {Call::TURN, -2.5}, {Call::TRANSLATE, -7, 0}},
      {{Call::TRANSLATE, 0, 0}, {Call::SCALE, -1, 2}, {Call::TURN_BACK, 1}, {Call::TRANSLATE, -0.0, 0.0}},
      {{Call::SCALE_2D, 1e200}, {Call::SCALE_2D, 1e200}, {Call::TRANSLATE, 1, 1}},
      {{Call::SCALE_2D, 1e160}, {Call::TURN, std::acos(-1) / 4}, {Call::SCALE_2D, 1e150}, {Call::TRANSLATE, 1, 2}},
      {{Call::TRANSLATE, inf, 0}, {Call::SCALE_2D, 2}},
      {{Call::SCALE, 1, inf}, {Call::TURN, 0.5}, {Call::TRANSLATE, 1, 1}},
      {{Call::TURN, nan}, {Call::SCALE_2D, 3}, {Call::TRANSLATE, 2, 2}},
      {{Call::TURN, inf}, {Call::TRANSLATE, 2, 2}},
      {{Call::SCALE_2D, nan}},
  };
  for (const auto& chain : chains) {
    expectTheFullChainsBits(chain, quorant::Rectangle(0, 0, 1.0 / 6, 1.0 / 6));
    expectTheFullChainsBits(chain, quorant::Rectangle(0.25, -3, 2, 0));
  }
  // Random chains of every length up to past the calls kept, over random quads.
  std::mt19937_64 random(131);
  std::uniform_real_distribution<double> number(-40, 40);
  std::uniform_int_distribution<int> kind(0, 4), length(0, 14);
  for (int n = 0; n < 400; ++n) {
    std::vector<Call> chain(static_cast<size_t>(length(random)));
    for (Call& c : chain) c = {static_cast<Call::Kind>(kind(random)), number(random), number(random)};
    expectTheFullChainsBits(chain, quorant::Rectangle(number(random), number(random), number(random), number(random)));
  }
}

// A chain started again after a long one (which went on in a `Matrix4`) is short again.
TEST(FlatMatrix, ResetStartsAnyChainAfresh) {
  FlatMatrix flat;
  for (int i = 0; i < 20; ++i) flat.translate(1, 0);
  EXPECT_EQ(flat.matrix().values[12], 20);
  flat.reset().translate(0.5, 2).scale2D(2);
  Matrix4 full;
  full.translate(0.5, 2).scale2D(2);
  EXPECT_EQ(flat.matrix().values, full.values);
}
