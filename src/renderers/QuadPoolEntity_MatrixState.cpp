#include "renderers/QuadPoolEntity_MatrixState.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "renderers/Textures.hpp"

namespace varnel {

using quorant::Point;
using quorant::Vector3;

quorant::Ref<QuadPoolEntity_MatrixState> QuadPoolEntity_MatrixState::atlasPool(
    quorant::Ref<quorant::ShaderProgram> program, int32_t layer, AttribValues extra) {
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
  for (const auto& entry : QuadPoolEntity::extraAttribsNamesAndDefaults()) keptNames_.push_back(entry.first);
}

QuadPoolEntity_MatrixState* QuadPoolEntity_MatrixState::of(quorant::QuadPoolEntity* pool) {
  // The exact type first: far cheaper than the cast, which stays for the pool's subclasses.
  if (!pool) return nullptr;
  if (typeid(*pool) == typeid(QuadPoolEntity_MatrixState)) return static_cast<QuadPoolEntity_MatrixState*>(pool);
  return dynamic_cast<QuadPoolEntity_MatrixState*>(pool);
}

bool QuadPoolEntity_MatrixState::atRest() const {
  return attributeMultipliers.empty() &&
         std::memcmp(currentMatrix.values.data(), quorant::Matrix4::identity.values.data(),
                     sizeof currentMatrix.values) == 0;
}

int32_t QuadPoolEntity_MatrixState::nearestConsecutiveEmpty(int32_t count, int32_t start) {
  return QuadPoolEntity::nearestConsecutiveEmpty(count,
                                                 overrideEmptySearchIndex >= 0 ? overrideEmptySearchIndex : start);
}

namespace quadpool_matrix_detail {

// One point through the matrix, in the very order of `Matrix4::apply`, so the result is the same
// to the bit.
inline void transformPoint(const std::array<double, 16>& m, double x, double y, double z, double* out) {
  out[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
  out[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
  out[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

}  // namespace quadpool_matrix_detail

std::vector<double>& QuadPoolEntity_MatrixState::applyMatrixToVertices(std::vector<double>& values) {
  const std::array<double, 16>& m = currentMatrix.values;
  const size_t triples = values.size() / 3;
  for (size_t k = 0; k < triples; ++k) {
    double* p = &values[k * 3];
    quadpool_matrix_detail::transformPoint(m, p[0], p[1], p[2], p);
  }
  return values;
}

void QuadPoolEntity_MatrixState::transformedQuad(const Vector3& p, double w, double h) {
  // The quad's six vertices share four corners: each is transformed once and copied where it
  // repeats (top-left, bottom-left, top-right, top-right, bottom-left, bottom-right), which
  // stores what transforming all six would.
  using quadpool_matrix_detail::transformPoint;
  const std::array<double, 16>& m = currentMatrix.values;
  transformed_.resize(VERTEX_VALUES);
  double* out = transformed_.data();
  transformPoint(m, p.x, p.y, p.z, out);
  transformPoint(m, p.x, p.y + h, p.z, out + 3);
  transformPoint(m, p.x + w, p.y, p.z, out + 6);
  std::copy_n(out + 6, 3, out + 9);
  std::copy_n(out + 3, 3, out + 12);
  transformPoint(m, p.x + w, p.y + h, p.z, out + 15);
}

namespace quadpool_matrix_detail {

// Whether two names are the same: the lengths first, then the characters eight, four and one at
// a time in place (the names are short, so no library call is made).
inline bool sameName(const std::string& a, const std::string& b) {
  const size_t length = a.size();
  if (length != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  if (i + 4 <= length) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, p + i, 4);
    std::memcpy(&y, q + i, 4);
    if (x != y) return false;
    i += 4;
  }
  for (; i < length; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// The position of `name` among the kept names, or `kept.size()` when the pool does not keep it.
// Matched by equality, which mostly rejects on the length alone: a pool keeps a handful of names.
inline size_t keptIndex(const std::vector<std::string>& kept, const std::string& name) {
  size_t k = 0;
  for (; k < kept.size(); ++k)
    if (sameName(kept[k], name)) return k;
  return k;
}

// Whether two runs of values are the same bit for bit (a -0 for a 0, or another NaN, differs).
inline bool sameBits(const double* a, const double* b, size_t count) {
  return count == 0 || std::memcmp(a, b, count * sizeof(double)) == 0;
}

}  // namespace quadpool_matrix_detail

namespace quadpool_matrix_detail {

// The inputs a write folds into its extra values, handed to `sink` entry by entry: each is a tag
// (the kept index of the caller's values, the kept count plus the index for a multiplier, twice
// the count for uvs) and its values, so equal entries mean the same values folded the same way.
// The caller's values per kept attribute go into `own`; raises as folding does.
template <class Sink>
void walkInputs(const std::vector<std::string>& kept, const QuadPoolEntity_MatrixState::AttribValues& multipliers,
                const QuadPoolEntity_MatrixState::AttribValues* given, const std::vector<double>* uvs,
                std::vector<const std::vector<double>*>& own, Sink&& sink) {
  const size_t n = kept.size();
  own.assign(n, nullptr);
  // First the caller's own values, as they are; names the pool does not keep go.
  if (given)
    for (const auto& [name, values] : *given)
      if (const size_t k = keptIndex(kept, name); k < n) {
        own[k] = &values;
        sink(k, values);
      }
  for (const auto& [name, m] : multipliers) {
    const size_t k = keptIndex(kept, name);
    // Raised for a name the pool does not keep too, before anything of the quad is written.
    if (m.empty() && ((k < n && own[k]) || (k == n && given && given->find(name) != given->end())))
      throw std::invalid_argument("Mod by 0 Error.");
    if (k < n) sink(n + k, m);
  }
  if (uvs) sink(2 * n, *uvs);
}

// Whether a write's inputs are the ones `collect` listed for the slot's last write (`written`),
// entry by entry and bit for bit, building nothing. An empty multiplier answers false: the whole
// write then raises, or not, as folding does.
inline bool sameInputs(const std::vector<std::string>& kept,
                       const QuadPoolEntity_MatrixState::AttribValues& multipliers,
                       const QuadPoolEntity_MatrixState::AttribValues* given, const std::vector<double>* uvs,
                       const std::vector<double>& written) {
  const double* at = written.data();
  const double* const end = at + written.size();
  const size_t n = kept.size();
  const auto entry = [&at, end](size_t tag, const std::vector<double>& values) {
    const size_t count = values.size();
    if (static_cast<size_t>(end - at) < count + 2 || at[0] != static_cast<double>(tag) ||
        at[1] != static_cast<double>(count) || !sameBits(at + 2, values.data(), count))
      return false;
    at += count + 2;
    return true;
  };
  if (given)
    for (const auto& [name, values] : *given)
      if (const size_t k = keptIndex(kept, name); k < n && !entry(k, values)) return false;
  for (const auto& [name, m] : multipliers) {
    if (m.empty()) return false;
    if (const size_t k = keptIndex(kept, name); k < n && !entry(n + k, m)) return false;
  }
  if (uvs && !entry(2 * n, *uvs)) return false;
  return at == end;
}

}  // namespace quadpool_matrix_detail

void QuadPoolEntity_MatrixState::collect(const AttribValues* given, const std::vector<double>* uvs) {
  inputs_.clear();
  quadpool_matrix_detail::walkInputs(keptNames_, attributeMultipliers, given, uvs, extraValues_,
                                     [this](size_t tag, const std::vector<double>& values) {
                                       const size_t at = inputs_.size();
                                       inputs_.resize(at + 2 + values.size());
                                       inputs_[at] = static_cast<double>(tag);
                                       inputs_[at + 1] = static_cast<double>(values.size());
                                       std::copy(values.begin(), values.end(),
                                                 inputs_.begin() + static_cast<std::ptrdiff_t>(at + 2));
                                     });
}

const std::vector<double>* const* QuadPoolEntity_MatrixState::foldCollected() {
  using quadpool_matrix_detail::keptIndex;
  const size_t n = keptNames_.size();
  foldedValues_.resize(n);
  for (const auto& [name, m] : attributeMultipliers) {
    const size_t k = keptIndex(keptNames_, name);
    if (k == n) continue;
    const std::vector<double>* own = extraValues_[k];
    std::vector<double>& v = foldedValues_[k];
    if (own) {
      // Element j times m[j mod len(m)].
      v.assign(own->begin(), own->end());
      for (size_t j = 0, r = 0; j < v.size(); ++j) {
        v[j] *= m[r];
        if (++r == m.size()) r = 0;
      }
    } else if (m.size() <= 4) {
      // One vertex's value, for all six vertices.
      v.resize(m.size() * 6);
      for (size_t c = 0; c < 6; ++c)
        std::copy(m.begin(), m.end(), v.begin() + static_cast<std::ptrdiff_t>(c * m.size()));
    } else {
      v.assign(m.begin(), m.end());
    }
    extraValues_[k] = &v;
  }
  return extraValues_.data();
}

const std::vector<double>* const* QuadPoolEntity_MatrixState::fold(const AttribValues* given) {
  collect(given, nullptr);
  return foldCollected();
}

QuadPoolEntity_MatrixState::Written& QuadPoolEntity_MatrixState::written(int32_t index) {
  const size_t at = static_cast<size_t>(index);
  if (written_.size() <= at) written_.resize(std::max(at + 1, static_cast<size_t>(size())));
  return written_[at];
}

int32_t QuadPoolEntity_MatrixState::addQuad(std::optional<Vector3> position, std::optional<Point> clipPosition,
                                            std::optional<Point> clipSize, bool reuse, std::optional<Point> quadSize,
                                            const std::vector<double>* vertices, const std::vector<double>* uvs,
                                            const AttribValues* attribValues) {
  const std::vector<double>* const* values = fold(attribValues);
  return addFolded(position, clipPosition.value_or(Point(0, 0)), clipSize.value_or(defaultClipSize()), reuse, quadSize,
                   vertices, uvs, values);
}

int32_t QuadPoolEntity_MatrixState::addFolded(std::optional<Vector3> position, Point clipPosition, Point clipSize,
                                              bool reuse, std::optional<Point> quadSize,
                                              const std::vector<double>* vertices, const std::vector<double>* uvs,
                                              const std::vector<double>* const* extras) {
  if (reuse && !unusedQuads().empty()) {
    const int32_t i = nearestConsecutiveEmpty(1);
    return updateFolded(i, position, clipPosition, clipSize, quadSize, vertices, uvs, extras);
  }
  if (vertices) {
    transformed_ = *vertices;
    applyMatrixToVertices(transformed_);
  } else {
    const Point extent = quadSize.value_or(clipSize);
    transformedQuad(position.value_or(Vector3()), extent.x, extent.y);
  }
  // Appended with the default extra values, which the slot write then replaces: the same values
  // as appending them at once, and the whole arrays are marked for upload either way.
  const int32_t i =
      QuadPoolEntity::addQuad(position, clipPosition, clipSize, false, quadSize, &transformed_, uvs, nullptr);
  writeSlot(i, nullptr, std::nullopt, std::nullopt, uvs, extras);
  written(i).valid = false;
  return i;
}

int32_t QuadPoolEntity_MatrixState::updateQuad(int32_t index, std::optional<Vector3> position,
                                               std::optional<Point> clipPosition, std::optional<Point> clipSize,
                                               std::optional<Point> quadSize, const std::vector<double>* vertices,
                                               const std::vector<double>* uvs, const AttribValues* attribValues) {
  using quadpool_matrix_detail::sameBits;
  // A corner, clip and quad size settle the vertices (through the matrix) and the clip; so do
  // given vertices with a clip position and size (a corner or quad size is then not read).
  const Form form = position && clipPosition && clipSize && quadSize && !vertices ? Form::PLACED
                    : vertices && clipPosition && clipSize                        ? Form::GIVEN
                                                                                  : Form::OTHER;
  std::array<double, 9> place{};
  if (form == Form::PLACED)
    place = {position->x, position->y, position->z, clipPosition->x, clipPosition->y,
             clipSize->x, clipSize->y, quadSize->x, quadSize->y};
  else if (form == Form::GIVEN)
    place = {0, 0, 0, clipPosition->x, clipPosition->y, clipSize->x, clipSize->y, 0, 0};
  // A part hidden again where it was hidden: the write would store what the slot holds (its
  // corners stay where the first hide put them, the clip and values are the same), so it stands.
  // Mobs hide their unused parts every frame.
  const bool hiding = !position && clipPosition && clipSize && !quadSize && !vertices && !uvs && !attribValues &&
                      clipSize->x == 0 && clipSize->y == 0;
  if (hiding) place = {0, 0, 0, clipPosition->x, clipPosition->y, clipSize->x, clipSize->y, 0, 0};
  if (hiding && index >= 0 && index < size() && !isFree(index)) {
    const Written& w = written(index);
    if (w.valid && w.form == Form::HIDDEN && w.finite && w.stamp == lookStamp(index) &&
        sameBits(w.place.data() + 3, place.data() + 3, 4) &&
        sameBits(w.matrix.data(), currentMatrix.values.data(), 16) &&
        quadpool_matrix_detail::sameInputs(keptNames_, attributeMultipliers, nullptr, nullptr, w.colour))
      return index;
  }
  if (form != Form::OTHER && index >= 0 && index < size() && !isFree(index)) {
    Written& w = written(index);
    // The same clip, uvs and values as the slot's last write: they stand as written.
    if (w.valid && w.form == form && sameBits(w.place.data() + 3, place.data() + 3, 4) &&
        quadpool_matrix_detail::sameInputs(keptNames_, attributeMultipliers, attribValues, uvs, w.colour)) {
      const bool sameMatrix = sameBits(w.matrix.data(), currentMatrix.values.data(), 16);
      if (form == Form::PLACED) {
        if (sameMatrix && sameBits(w.place.data(), place.data(), 3) &&
            sameBits(w.place.data() + 7, place.data() + 7, 2))
          return index;
        // Moved: only the vertices change, written as the whole write would write them.
        transformedQuad(*position, quadSize->x, quadSize->y);
        w.place = place;
      } else {
        if (sameMatrix && w.given.size() == vertices->size() &&
            sameBits(w.given.data(), vertices->data(), w.given.size()))
          return index;
        transformed_ = *vertices;
        applyMatrixToVertices(transformed_);
        w.given.assign(vertices->begin(), vertices->end());
      }
      writeRange(*mesh->vertices, index, VERTEX_VALUES, transformed_);
      w.matrix = currentMatrix.values;
      return index;
    }
  }
  // An index outside the pool adds the quad instead: updateFolded hands it on.
  collect(attribValues, uvs);
  const int32_t slot = updateFolded(index, position, clipPosition, clipSize, quadSize, vertices, uvs, foldCollected());
  Written& w = written(slot);
  w.valid = true;
  w.form = form;
  w.colour.assign(inputs_.begin(), inputs_.end());
  if (form != Form::OTHER || hiding) {
    w.matrix = currentMatrix.values;
    w.place = place;
  }
  if (form == Form::GIVEN) w.given.assign(vertices->begin(), vertices->end());
  if (hiding) {
    w.form = Form::HIDDEN;
    w.finite = std::all_of(w.matrix.begin(), w.matrix.end(), [](double v) { return std::isfinite(v); });
    w.stamp = lookStamp(slot);
  }
  return slot;
}

bool QuadPoolEntity_MatrixState::holdsEmptyQuadAt(int32_t, const Vector3&) const { return false; }

int32_t QuadPoolEntity_MatrixState::updateFolded(int32_t index, std::optional<Vector3> position,
                                                 std::optional<Point> clipPosition, std::optional<Point> clipSize,
                                                 std::optional<Point> quadSize, const std::vector<double>* vertices,
                                                 const std::vector<double>* uvs,
                                                 const std::vector<double>* const* extras) {
  if (index >= size() || index < 0) {
    return addFolded(position, clipPosition.value_or(Point(0, 0)), clipSize.value_or(defaultClipSize()), index < 0,
                     quadSize, vertices, uvs, extras);
  }
  // Whatever this write is made of, the slot no longer holds what its last one stored.
  written(index).valid = false;
  const size_t first = static_cast<size_t>(index) * VERTEX_VALUES;
  if (!position && !clipPosition && !clipSize && !vertices && !quadSize) {
    writeSlot(index, nullptr, std::nullopt, std::nullopt, uvs, extras);
    return index;
  }
  if (!position && !clipSize && !vertices && !quadSize) {
    // Only the clip changes: the stored (transformed) vertices go back as they are.
    const std::vector<double>& stored = this->vertices();
    transformed_.assign(stored.begin() + static_cast<std::ptrdiff_t>(first),
                        stored.begin() + static_cast<std::ptrdiff_t>(first + VERTEX_VALUES));
    writeSlot(index, &transformed_, clipPosition, std::nullopt, uvs, extras);
    return index;
  }
  if (vertices) {
    transformed_ = *vertices;
    applyMatrixToVertices(transformed_);
  } else {
    const std::vector<double>& c = clip();
    const size_t at = static_cast<size_t>(index) * CLIP_VALUES;
    const Point extent = quadSize ? *quadSize : clipSize ? *clipSize : Point(c[at + 2], c[at + 3]);
    if (position) {
      transformedQuad(*position, extent.x, extent.y);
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
  writeSlot(index, &transformed_, clipPosition, clipSize, uvs, extras);
  return index;
}

}  // namespace varnel
