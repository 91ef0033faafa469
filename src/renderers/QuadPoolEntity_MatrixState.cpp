#include "renderers/QuadPoolEntity_MatrixState.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "renderers/Textures.hpp"

namespace varnel {

using quorant::Point;
using quorant::Vector3;

quorant::Ref<QuadPoolEntity_MatrixState> QuadPoolEntity_MatrixState::atlasPool(quorant::Ref<quorant::ShaderProgram> program,
                                                                            int32_t layer, AttribValues extra) {
  extra["color"] = std::vector<double>(24, 1.0);
  extra["colorOffset"] = std::vector<double>(24, 0.0);
  auto pool = quorant::makeRef<QuadPoolEntity_MatrixState>(Textures::blockTextures, quorant::shader::BlendMode::NORMAL,
                                                           std::move(program), std::move(extra));
  pool->layer = layer;
  pool->isTransparent = true;
  pool->forceNoCulling = true;
  return pool;
}

QuadPoolEntity_MatrixState::QuadPoolEntity_MatrixState(quorant::Ref<quorant::Image> texture,
                                                       std::optional<quorant::shader::BlendMode> blendMode,
                                                       quorant::Ref<quorant::ShaderProgram> program,
                                                       std::optional<AttribValues> extraAttribsNamesAndDefaults)
    : QuadPoolEntity(std::move(texture), blendMode, std::move(program), std::move(extraAttribsNamesAndDefaults)) {
  transformed_.reserve(VERTEX_VALUES);
}

int32_t QuadPoolEntity_MatrixState::nearestConsecutiveEmpty(int32_t count, int32_t start) {
  return QuadPoolEntity::nearestConsecutiveEmpty(count,
                                                 overrideEmptySearchIndex >= 0 ? overrideEmptySearchIndex : start);
}

std::vector<double>& QuadPoolEntity_MatrixState::applyMatrixToVertices(std::vector<double>& values) {
  const size_t triples = values.size() / 3;
  for (size_t k = 0; k < triples; ++k) {
    double* p = &values[k * 3];
    v3.x = p[0];
    v3.y = p[1];
    v3.z = p[2];
    currentMatrix.apply(v3);
    p[0] = v3.x;
    p[1] = v3.y;
    p[2] = v3.z;
  }
  return values;
}

const QuadPoolEntity_MatrixState::AttribValues* QuadPoolEntity_MatrixState::fold(const AttribValues* given) {
  if (attributeMultipliers.empty()) return given;
  AttribValues& out = folded_;
  const auto givenHas = [given](const std::string& name) { return given && given->count(name) != 0; };
  // Names neither given nor multiplied go; the others are rewritten in place.
  for (auto it = out.begin(); it != out.end();)
    it = givenHas(it->first) || attributeMultipliers.count(it->first) != 0 ? std::next(it) : out.erase(it);
  if (given)
    for (const auto& [name, v] : *given) out[name].assign(v.begin(), v.end());
  for (const auto& [name, m] : attributeMultipliers) {
    std::vector<double>& v = out[name];
    if (givenHas(name)) {
      if (m.empty()) throw std::invalid_argument("Mod by 0 Error.");
      for (size_t j = 0; j < v.size(); ++j) v[j] *= m[j % m.size()];
    } else if (m.size() <= 4) {
      // One vertex's value, for all six vertices.
      v.resize(m.size() * 6);
      for (size_t k = 0; k < 6; ++k) std::copy(m.begin(), m.end(), v.begin() + static_cast<std::ptrdiff_t>(k * m.size()));
    } else {
      v.assign(m.begin(), m.end());
    }
  }
  return &out;
}

int32_t QuadPoolEntity_MatrixState::addQuad(std::optional<Vector3> position, std::optional<Point> clipPosition,
                                            std::optional<Point> clipSize, bool reuse, std::optional<Point> quadSize,
                                            const std::vector<double>* vertices, const std::vector<double>* uvs,
                                            const AttribValues* attribValues) {
  const AttribValues* values = fold(attribValues);
  return addFolded(position, clipPosition.value_or(Point(0, 0)), clipSize.value_or(defaultClipSize()), reuse, quadSize,
                   vertices, uvs, values);
}

int32_t QuadPoolEntity_MatrixState::addFolded(std::optional<Vector3> position, Point clipPosition, Point clipSize,
                                              bool reuse, std::optional<Point> quadSize,
                                              const std::vector<double>* vertices, const std::vector<double>* uvs,
                                              const AttribValues* attribValues) {
  if (reuse && !unusedQuads().empty()) {
    const int32_t i = nearestConsecutiveEmpty(1);
    return updateFolded(i, position, clipPosition, clipSize, quadSize, vertices, uvs, attribValues);
  }
  if (vertices) {
    transformed_ = *vertices;
  } else {
    const Point extent = quadSize.value_or(clipSize);
    quadVertices(position.value_or(Vector3()), extent.x, extent.y, transformed_);
  }
  applyMatrixToVertices(transformed_);
  return QuadPoolEntity::addQuad(position, clipPosition, clipSize, false, quadSize, &transformed_, uvs, attribValues);
}

int32_t QuadPoolEntity_MatrixState::updateQuad(int32_t index, std::optional<Vector3> position,
                                               std::optional<Point> clipPosition, std::optional<Point> clipSize,
                                               std::optional<Point> quadSize, const std::vector<double>* vertices,
                                               const std::vector<double>* uvs, const AttribValues* attribValues) {
  // An index outside the pool adds the quad instead: updateFolded hands it on.
  const AttribValues* values = fold(attribValues);
  return updateFolded(index, position, clipPosition, clipSize, quadSize, vertices, uvs, values);
}

bool QuadPoolEntity_MatrixState::holdsEmptyQuadAt(int32_t, const Vector3&) const { return false; }

int32_t QuadPoolEntity_MatrixState::updateFolded(int32_t index, std::optional<Vector3> position,
                                                 std::optional<Point> clipPosition, std::optional<Point> clipSize,
                                                 std::optional<Point> quadSize, const std::vector<double>* vertices,
                                                 const std::vector<double>* uvs, const AttribValues* attribValues) {
  if (index >= size() || index < 0) {
    return addFolded(position, clipPosition.value_or(Point(0, 0)), clipSize.value_or(defaultClipSize()), index < 0,
                     quadSize, vertices, uvs, attribValues);
  }
  const size_t first = static_cast<size_t>(index) * VERTEX_VALUES;
  if (!position && !clipPosition && !clipSize && !vertices && !quadSize) {
    return QuadPoolEntity::updateQuad(index, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, uvs,
                                      attribValues);
  }
  if (!position && !clipSize && !vertices && !quadSize) {
    // Only the clip changes: the stored (transformed) vertices go back as they are.
    const std::vector<double>& stored = this->vertices();
    transformed_.assign(stored.begin() + static_cast<std::ptrdiff_t>(first),
                        stored.begin() + static_cast<std::ptrdiff_t>(first + VERTEX_VALUES));
    return QuadPoolEntity::updateQuad(index, std::nullopt, clipPosition, std::nullopt, std::nullopt, &transformed_, uvs,
                                      attribValues);
  }
  if (vertices) {
    transformed_ = *vertices;
    applyMatrixToVertices(transformed_);
  } else {
    const std::vector<double>& c = clip();
    const size_t at = static_cast<size_t>(index) * CLIP_VALUES;
    const Point extent = quadSize ? *quadSize : clipSize ? *clipSize : Point(c[at + 2], c[at + 3]);
    if (position) {
      quadVertices(*position, extent.x, extent.y, transformed_);
      applyMatrixToVertices(transformed_);
    } else {
      // The stored corner is already transformed: it stays, and only the extent goes through
      // the matrix, without its translation.
      const std::vector<double>& stored = this->vertices();
      const Vector3 corner(stored[first], stored[first + 1], stored[first + 2]);
      quadVertices(Vector3(), extent.x, extent.y, transformed_);
      quorant::Matrix4 linear = currentMatrix;
      linear.values[12] = linear.values[13] = linear.values[14] = 0;
      for (size_t k = 0; k < transformed_.size(); k += 3) {
        Vector3 p(transformed_[k], transformed_[k + 1], transformed_[k + 2]);
        linear.apply(p);
        transformed_[k] = corner.x + p.x;
        transformed_[k + 1] = corner.y + p.y;
        transformed_[k + 2] = corner.z + p.z;
      }
    }
  }
  return QuadPoolEntity::updateQuad(index, position, clipPosition, clipSize, quadSize, &transformed_, uvs,
                                    attribValues);
}

}  // namespace varnel
