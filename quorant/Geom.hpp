// Single quads: a mesh of two triangles centred on the origin, its back-facing twin, and the six
// corners of a rectangle under a matrix.
//
// Every quad of the engine has one vertex order and uv layout: vertices 0, 1, 2 and 3, 4, 5 at
// the corners (-,-) (-,+) (+,-) (+,-) (-,+) (+,+), u growing with x and v with y. Seen with x
// to the right and y up each triangle runs clockwise, so its face normal is (0, 0, -1).
#pragma once

#include <array>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class Geom {
 public:
  static const std::array<double, 12> quadUVs;
  // The left-right mirror of `quadUVs` (u' = 1 - u).
  static const std::array<double, 12> flippedQuadUVs;

  // With `twoSided`, six back vertices follow that show the same texels from behind.
  static Ref<Mesh> createQuad(double width = 1, double height = 1, bool twoSided = false, bool indexed = false);
  // The front quad's corners and uvs with each triangle wound the other way.
  static Ref<Mesh> createQuadBackface(double width = 1, double height = 1, bool indexed = false);
  // The six corners (z 0) of the rectangle transformed by the matrix, in the quad layout with
  // the rectangle's low corner as (-,-); `flipped` mirrors it left to right. The z the matrix
  // makes is dropped.
  static std::vector<double> quadMatrixHelper(const Rectangle& rectangle, const Matrix4& matrix, bool flipped = false);
  // The same into `out`, reusing its storage: a caller that writes many quads a frame keeps one
  // buffer and allocates nothing.
  static void quadMatrixHelper(const Rectangle& rectangle, const Matrix4& matrix, std::vector<double>& out,
                               bool flipped = false);
};

}  // namespace quorant
