// A quad pool on the block atlas that records what renderers ask of it: every reservation (count
// and start), every quad written (slot, position, clip, size, uvs, "color" values; beside it the
// corners and all extra values given) and every quad added, on top of doing it. Renderer tests
// compare the writes of one update with a table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"

namespace varnel_test {

struct QuadWrite {
  int32_t slot = 0;
  double x = 0, y = 0;        // position
  double cx = 0, cy = 0;      // clip position
  double cw = 0, ch = 0;      // clip size
  double w = 0, h = 0;        // drawn size
  std::vector<double> uvs;    // empty: the default uvs
  std::vector<double> color;  // empty: no "color" values given

  bool operator==(const QuadWrite&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const QuadWrite& q) {
  out << "{slot " << q.slot << " at (" << q.x << ", " << q.y << ") clip (" << q.cx << ", " << q.cy << ", " << q.cw
      << ", " << q.ch << ") size (" << q.w << ", " << q.h << ")";
  if (!q.uvs.empty()) {
    out << " uvs";
    for (double v : q.uvs) out << " " << v;
  }
  if (!q.color.empty())
    out << " color (" << q.color[0] << ", " << q.color[1] << ", " << q.color[2] << ", " << q.color[3] << ") x"
        << q.color.size() / 4;
  return out << "}";
}

// A search for a free run of quads: its length and where it started.
struct PoolReservation {
  int32_t count;
  int32_t start;
  bool operator==(const PoolReservation&) const = default;
};

// The recording over any kind of quad pool (the plain pool below, the matrix-state pool of the
// figures); what is recorded is what the callers give, before any transform of the pool's own.
template <class Base>
class Recording : public Base {
 public:
  using Base::Base;
  using AttribValues = quorant::QuadPoolEntity::AttribValues;

  using Reservation = PoolReservation;
  std::vector<Reservation> reservations;
  std::vector<QuadWrite> writes;
  // Beside each write: the corner positions given (empty: none) and every extra value given.
  std::vector<std::vector<double>> writeVertices;
  std::vector<AttribValues> writeAttribs;
  // The quads added with the pool's add operation (slot: the one it returned).
  std::vector<QuadWrite> adds;

  int32_t addQuad(std::optional<quorant::Vector3> position = std::nullopt,
                  std::optional<quorant::Point> clipPosition = std::nullopt,
                  std::optional<quorant::Point> clipSize = std::nullopt, bool reuse = true,
                  std::optional<quorant::Point> quadSize = std::nullopt, const std::vector<double>* vertices = nullptr,
                  const std::vector<double>* uvs = nullptr, const AttribValues* attribValues = nullptr) override {
    ++depth_;
    const int32_t slot = Base::addQuad(position, clipPosition, clipSize, reuse, quadSize, vertices, uvs, attribValues);
    --depth_;
    if (depth_ == 0) adds.push_back(describe(slot, position, clipPosition, clipSize, quadSize, uvs, attribValues));
    return slot;
  }

  int32_t nearestConsecutiveEmpty(int32_t count, int32_t start) override {
    if (depth_ == 0) reservations.push_back({count, start});
    ++depth_;
    int32_t found = Base::nearestConsecutiveEmpty(count, start);
    --depth_;
    return found;
  }
  int32_t updateQuad(int32_t index, std::optional<quorant::Vector3> position,
                     std::optional<quorant::Point> clipPosition, std::optional<quorant::Point> clipSize,
                     std::optional<quorant::Point> quadSize, const std::vector<double>* vertices,
                     const std::vector<double>* uvs, const AttribValues* attribValues) override {
    if (depth_ == 0) {
      writes.push_back(describe(index, position, clipPosition, clipSize, quadSize, uvs, attribValues));
      writeVertices.push_back(vertices ? *vertices : std::vector<double>());
      writeAttribs.push_back(attribValues ? *attribValues : AttribValues());
    }
    ++depth_;
    int32_t slot = Base::updateQuad(index, position, clipPosition, clipSize, quadSize, vertices, uvs, attribValues);
    --depth_;
    return slot;
  }

  // Forgets what was recorded so far (the pool keeps its quads).
  void clearRecord() {
    reservations.clear();
    writes.clear();
    writeVertices.clear();
    writeAttribs.clear();
    adds.clear();
  }

 private:
  static QuadWrite describe(int32_t index, const std::optional<quorant::Vector3>& position,
                            const std::optional<quorant::Point>& clipPosition,
                            const std::optional<quorant::Point>& clipSize,
                            const std::optional<quorant::Point>& quadSize, const std::vector<double>* uvs,
                            const AttribValues* attribValues) {
    QuadWrite q;
    q.slot = index;
    if (position) q.x = position->x, q.y = position->y;
    if (clipPosition) q.cx = clipPosition->x, q.cy = clipPosition->y;
    if (clipSize) q.cw = clipSize->x, q.ch = clipSize->y;
    if (quadSize) q.w = quadSize->x, q.h = quadSize->y;
    if (uvs) q.uvs = *uvs;
    if (attribValues) {
      auto it = attribValues->find("color");
      if (it != attribValues->end()) q.color = it->second;
    }
    return q;
  }

  int depth_ = 0;
};

// A plain pool on the block atlas with the block shader and per-vertex colour.
class RecordingPool : public Recording<quorant::QuadPoolEntity> {
 public:
  RecordingPool()
      : Recording<quorant::QuadPoolEntity>(
            varnel::Textures::blockTextures, std::nullopt,
            varnel::shader::BlockShader::getShader(varnel::shader::BlendMode::NORMAL),
            AttribValues{{"color", std::vector<double>(24, 1.0)}, {"colorOffset", std::vector<double>(24, 0.0)}}) {}
};

// The matrix-state pool of skinned figures: the block atlas and a second texture chosen per
// vertex by "texBlend", with per-vertex colour.
class RecordingMatrixPool : public Recording<varnel::QuadPoolEntity_MatrixState> {
 public:
  RecordingMatrixPool()
      : Recording<varnel::QuadPoolEntity_MatrixState>(varnel::Textures::blockTextures, std::nullopt, nullptr,
                                                      AttribValues{{"texBlend", std::vector<double>(6, 1.0)},
                                                                   {"color", std::vector<double>(24, 1.0)},
                                                                   {"colorOffset", std::vector<double>(24, 0.0)}}) {}
};

// A renderer of a registered class, made the way blocks and drawn items make theirs: by the
// registry, then placed on the pool at (x, y), drawing in the world of `world` (none: outside a
// world).
template <class T = varnel::Q_Base>
quorant::Ref<T> makeRenderer(std::string_view className, quorant::Ref<quorant::QuadPoolEntity> pool, double x, double y,
                             varnel::WorldAccess* world = nullptr) {
  quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create(className);
  auto* r = dynamic_cast<T*>(made.get());
  EXPECT_NE(r, nullptr) << className;
  if (!r) return nullptr;
  quorant::Ref<T> out(r);
  out->construct(std::move(pool), x, y);
  out->access = world;
  return out;
}

// The quad forms, as the tables write them. `clip` is an atlas clip.
inline QuadWrite whole(int32_t slot, const quorant::Rectangle& clip, double x, double y) {
  return {slot, x, y, clip.x, clip.y, clip.get_width(), clip.get_height(), 1, 1, {}, {}};
}
inline QuadWrite mirrored(int32_t slot, const quorant::Rectangle& clip, double x, double y) {
  return {slot, x, y, clip.x + clip.get_width(), clip.y, -clip.get_width(), clip.get_height(), 1, 1, {}, {}};
}
inline QuadWrite withUVs(QuadWrite q, std::vector<double> uvs) {
  q.uvs = std::move(uvs);
  return q;
}
inline QuadWrite withColor(QuadWrite q, double r, double g, double b, double a) {
  for (int i = 0; i < 6; ++i) q.color.insert(q.color.end(), {r, g, b, a});
  return q;
}
inline QuadWrite sized(QuadWrite q, double w, double h) {
  q.w = w;
  q.h = h;
  return q;
}
// A reserved quad that shows nothing.
inline QuadWrite empty(int32_t slot, double x, double y, double cx = 0, double cy = 0) {
  return {slot, x, y, cx, cy, 0, 0, 0, 0, {}, {}};
}

inline const quorant::Rectangle& atlas(std::string_view name, std::optional<std::string_view> state = std::nullopt) {
  return varnel::Textures::getTexture(name, state);
}

}  // namespace varnel_test
