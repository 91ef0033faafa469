/*
 * Builds flat quads as pairs of triangles, either as meshes centred on the origin or as corner
 * values put through a matrix. The mesh builders lay out positions and matching uvs, then share
 * one last step for normals and indexing.
 */
#include "quorant/Geom.hpp"

namespace quorant {

// One (u, v) pair for each of six vertices, in the order `createQuad` lists its positions; change
// both together.
const std::array<double, 12> Geom::quadUVs = {0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1};
const std::array<double, 12> Geom::flippedQuadUVs = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 1};

namespace {

Ref<Mesh> finish(std::vector<double> positions, std::vector<double> uvs, bool indexed) {
  Ref<Mesh> mesh = makeRef<Mesh>(std::move(positions), std::nullopt, std::move(uvs));
  // Normals are made first, while the triangles still have their own vertices.
  mesh->generateNormals();
  if (indexed) mesh->toIndexed();
  return mesh;
}

}  // namespace

Ref<Mesh> Geom::createQuad(double width, double height, bool twoSided, bool indexed) {
  const double hw = width * 0.5;
  const double hh = height * 0.5;
  std::vector<double> p = {-hw, -hh, 0, -hw, hh, 0, hw, -hh, 0, hw, -hh, 0, -hw, hh, 0, hw, hh, 0};
  std::vector<double> uv(quadUVs.begin(), quadUVs.end());
  if (twoSided) {
    // The back repeats the corners with the opposite winding, and each corner keeps its uv: (hw,
    // -hh) has (1, 0) on both sides.
    p.insert(p.end(), {hw, -hh, 0, hw, hh, 0, -hw, -hh, 0, -hw, -hh, 0, hw, hh, 0, -hw, hh, 0});
    uv.insert(uv.end(), flippedQuadUVs.begin(), flippedQuadUVs.end());
  }
  return finish(std::move(p), std::move(uv), indexed);
}

Ref<Mesh> Geom::createQuadBackface(double width, double height, bool indexed) {
  const double hw = width * 0.5;
  const double hh = height * 0.5;
  std::vector<double> p = {-hw, -hh, 0, hw, -hh, 0, -hw, hh, 0, hw, -hh, 0, hw, hh, 0, -hw, hh, 0};
  std::vector<double> uv = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
  return finish(std::move(p), std::move(uv), indexed);
}

std::vector<double> Geom::quadMatrixHelper(const Rectangle& r, const Matrix4& matrix, bool flipped) {
  std::vector<double> out;
  quadMatrixHelper(r, matrix, out, flipped);
  return out;
}

void Geom::quadMatrixHelper(const Rectangle& r, const Matrix4& matrix, std::vector<double>& out, bool flipped) {
  const double x = r.x, y = r.y, w = r.get_width(), h = r.get_height();
  Vector3 c[4] = {Vector3(x, y, 0), Vector3(x + w, y, 0), Vector3(x, y + h, 0), Vector3(x + w, y + h, 0)};
  for (Vector3& v : c) matrix.apply(v);
  // Indices into `c`: two triangles sharing the diagonal 1-2, or 0-3 when flipped.
  // `FlatMatrix::quadCorners` holds the same orders and must stay in step.
  static constexpr int NORMAL_ORDER[6] = {0, 2, 1, 1, 2, 3};
  static constexpr int FLIPPED_ORDER[6] = {1, 3, 0, 0, 3, 2};
  const int* order = flipped ? FLIPPED_ORDER : NORMAL_ORDER;
  out.resize(18);
  for (size_t i = 0; i < 6; ++i) {
    const Vector3& v = c[order[i]];
    out[i * 3] = v.x;
    out[i * 3 + 1] = v.y;
    // The transformed z is dropped, so the quad stays in the plane.
    out[i * 3 + 2] = 0.0;
  }
}

}  // namespace quorant
