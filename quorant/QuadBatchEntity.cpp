#include "quorant/QuadBatchEntity.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "quorant/QuadPoolEntity.hpp"

namespace quorant {

using pieces::Attrib;

namespace {

constexpr const char* BATCH_CLIP_NAME = "texClip";
constexpr size_t SLOT_VERTEX_VALUES = QuadPoolEntity::VERTEX_VALUES;
constexpr size_t SLOT_CLIP_VALUES = QuadPoolEntity::CLIP_VALUES;
// A slot's corners among its six vertices: top-left, bottom-left, top-right, bottom-right.
constexpr size_t SLOT_CORNERS[4] = {0, 1, 2, 5};
// The longest piece of a streak's points, in pixels.
constexpr double STREAK_PIECE = 8;

// Appends `count` values of `source` from `first` (zeros past its end).
void appendSlotValues(std::vector<double>& out, const std::vector<double>& source, size_t first, size_t count) {
  for (size_t k = 0; k < count; ++k) out.push_back(first + k < source.size() ? source[first + k] : 0.0);
}

// Copies `count` values of `source` from `first` to `out` (zeros past its end).
void copySlotValues(double* out, const std::vector<double>& source, size_t first, size_t count) {
  if (first + count <= source.size()) {
    std::copy(source.data() + first, source.data() + first + count, out);
    return;
  }
  for (size_t k = 0; k < count; ++k) out[k] = first + k < source.size() ? source[first + k] : 0.0;
}

// A quad's two triangles from its corners: top-left, bottom-left, top-right; top-right,
// bottom-left, bottom-right (the pool's order).
void writeQuadIndices(double* index, double topLeft, double bottomLeft, double topRight, double bottomRight) {
  index[0] = topLeft;
  index[1] = bottomLeft;
  index[2] = topRight;
  index[3] = topRight;
  index[4] = bottomLeft;
  index[5] = bottomRight;
}

// Whether the slot's quad covers any area: its first three vertices span a parallelogram.
bool slotHasArea(const double* v) {
  const double cross = (v[6] - v[0]) * (v[4] - v[1]) - (v[7] - v[1]) * (v[3] - v[0]);
  return cross != 0 && std::isfinite(cross);
}

}  // namespace

QuadBatchEntity::QuadBatchEntity(Form form, Ref<ShaderProgram> program)
    : Entity({}, makeRef<Mesh>(std::vector<double>{}), std::move(program),
             form == Form::POINTS ? GLenum{GL_POINTS} : GLenum{GL_TRIANGLES}),
      form_(form) {
  // Points carry no uvs: the record stays empty, for a program that declares them anyway.
  mesh->setUVs({});
  if (form != Form::POINTS) {
    mesh->isIndexed = true;
    mesh->setIndices({});
  }
}

Ref<Attrib> QuadBatchEntity::record(const std::string& name) {
  if (Attrib* existing = getAttrib(name)) return Ref<Attrib>(existing);
  Ref<Attrib> made = makeRef<Attrib>(name, "float");
  attribs.emplace_back(name, made);
  return made;
}

std::vector<QuadBatchEntity::ExtraCopy> QuadBatchEntity::extraCopies(const QuadPoolEntity& pool) {
  std::vector<ExtraCopy> copies;
  for (const auto& [name, defaults] : pool.extraAttribsNamesAndDefaults()) {
    std::vector<double>& out = record(name)->value;
    out.clear();
    copies.push_back({&out, &pool.extraValues(name), defaults.size() / 6});
  }
  return copies;
}

void QuadBatchEntity::takeSettings(const QuadPoolEntity& pool) {
  visible = pool.visible;
  blendMode = pool.blendMode;
  layer = pool.layer;
  isTransparent = pool.isTransparent;
  customBlendFunc = pool.customBlendFunc;
  forceNoCulling = pool.forceNoCulling;
  depthTested = pool.depthTested;
  textureBuffers = pool.textureBuffers;
  if (uniforms.size() != pool.uniforms.size()) uniforms = pool.uniforms;
  for (size_t k = 0; k < uniforms.size(); ++k) uniforms[k] = pool.uniforms[k];
  transform = pool.transform;
  camera = pool.camera;
  useCamera = pool.useCamera;
}

void QuadBatchEntity::build(const QuadPoolEntity& pool, const FlatView* view) {
  takeSettings(pool);
  quads_ = 0;
  if (form_ == Form::POINTS && view) {
    buildPoints(pool, *view);
  } else if (form_ == Form::INDEXED) {
    buildIndexed(pool);
  } else if (form_ == Form::OVER_POOL) {
    buildOverPool(pool);
  } else {
    mesh->getVertices().clear();
    mesh->vertices->setDirty();
  }
}

void QuadBatchEntity::buildIndexed(const QuadPoolEntity& pool) {
  const std::vector<double>& v = pool.vertices();
  const std::vector<double>& uv = pool.uvs();
  const std::vector<double>& clip = pool.clip();
  std::vector<double>& vertices = mesh->getVertices();
  std::vector<double>& uvs = *mesh->getUVs();
  std::vector<double>& indices = mesh->indices->value;
  std::vector<double>& clipOut = record(BATCH_CLIP_NAME)->value;
  const std::vector<ExtraCopy> extraOut = extraCopies(pool);
  const size_t slots = std::min(v.size() / SLOT_VERTEX_VALUES, static_cast<size_t>(pool.size()));
  // Every array sized for the most quads first and cut to the quads taken at the end: this runs
  // for every particle of every frame, where growing the arrays value by value showed.
  const size_t most = std::min(slots, static_cast<size_t>(MAX_INDEXED_QUADS));
  vertices.resize(most * 12);
  uvs.resize(most * 8);
  clipOut.resize(most * 16);
  indices.resize(most * 6);
  for (const ExtraCopy& e : extraOut) e.out->resize(most * 4 * e.perVertex);
  size_t quads = 0;
  for (size_t s = 0; s < slots && quads < most; ++s) {
    const double* q = v.data() + s * SLOT_VERTEX_VALUES;
    if (!slotHasArea(q)) continue;
    for (size_t k = 0; k < 4; ++k) {
      const size_t c = SLOT_CORNERS[k], corner = quads * 4 + k;
      std::copy(q + c * 3, q + c * 3 + 3, vertices.data() + corner * 3);
      copySlotValues(uvs.data() + corner * 2, uv, s * 12 + c * 2, 2);
      copySlotValues(clipOut.data() + corner * 4, clip, s * SLOT_CLIP_VALUES + c * 4, 4);
      for (const ExtraCopy& e : extraOut)
        copySlotValues(e.out->data() + corner * e.perVertex, *e.in, (s * 6 + c) * e.perVertex, e.perVertex);
    }
    const double base = static_cast<double>(quads) * 4;
    writeQuadIndices(indices.data() + quads * 6, base, base + 1, base + 2, base + 3);
    ++quads;
  }
  vertices.resize(quads * 12);
  uvs.resize(quads * 8);
  clipOut.resize(quads * 16);
  indices.resize(quads * 6);
  for (const ExtraCopy& e : extraOut) e.out->resize(quads * 4 * e.perVertex);
  quads_ = static_cast<int32_t>(quads);
  mesh->vertices->setDirty();
  mesh->uvs->setDirty();
  mesh->indices->setDirty();
  record(BATCH_CLIP_NAME)->setDirty();
  for (const auto& [name, defaults] : pool.extraAttribsNamesAndDefaults()) record(name)->setDirty();
}

void QuadBatchEntity::share(const std::string& name, const QuadPoolEntity& pool) {
  Ref<Attrib> theirs(pool.getAttrib(name));
  for (auto& [held, record] : attribs)
    if (held == name) {
      record = std::move(theirs);
      return;
    }
  attribs.emplace_back(name, std::move(theirs));
}

void QuadBatchEntity::buildOverPool(const QuadPoolEntity& pool) {
  // The pool's records themselves (they may have been made again since the last build).
  mesh->vertices = pool.mesh->vertices;
  mesh->uvs = pool.mesh->uvs;
  share(BATCH_CLIP_NAME, pool);
  for (const auto& [name, defaults] : pool.extraAttribsNamesAndDefaults()) share(name, pool);
  const std::vector<double>& v = pool.vertices();
  std::vector<double>& indices = mesh->indices->value;
  size_t slots = std::min(v.size() / SLOT_VERTEX_VALUES, static_cast<size_t>(pool.size()));
  if (slots > static_cast<size_t>(MAX_OVER_POOL_SLOTS)) slots = 0;
  // Sized for every slot first and cut to the quads taken at the end, in one walk over the slots
  // (the list keeps its room from frame to frame).
  indices.resize(slots * 6);
  double* index = indices.data();
  for (size_t s = 0; s < slots; ++s) {
    if (!slotHasArea(v.data() + s * SLOT_VERTEX_VALUES)) continue;
    const double base = static_cast<double>(s) * 6;
    writeQuadIndices(index, base, base + 1, base + 2, base + 5);
    index += 6;
  }
  const size_t quads = static_cast<size_t>(index - indices.data()) / 6;
  indices.resize(quads * 6);
  quads_ = static_cast<int32_t>(quads);
  mesh->indices->setDirty();
}

void QuadBatchEntity::buildPoints(const QuadPoolEntity& pool, const FlatView& view) {
  const std::vector<double>& v = pool.vertices();
  const std::vector<double>& clip = pool.clip();
  std::vector<double>& vertices = mesh->getVertices();
  std::vector<double>& sprite = record(SPRITE)->value;
  std::vector<double>& spriteMap = record(SPRITE_MAP)->value;
  std::vector<double>& clipOut = record(BATCH_CLIP_NAME)->value;
  vertices.clear();
  sprite.clear();
  spriteMap.clear();
  clipOut.clear();
  const std::vector<ExtraCopy> extraOut = extraCopies(pool);
  const double sx = view.pixelsX, sy = view.pixelsY;
  // The shown part in pixels (x right, y down).
  const double vx0 = std::min(view.shown.x * sx, (view.shown.x + view.shown.get_width()) * sx);
  const double vx1 = std::max(view.shown.x * sx, (view.shown.x + view.shown.get_width()) * sx);
  const double vy0 = std::min(view.shown.y * sy, (view.shown.y + view.shown.get_height()) * sy);
  const double vy1 = std::max(view.shown.y * sy, (view.shown.y + view.shown.get_height()) * sy);
  const double tile = LARGEST_POINT - 2;
  const size_t slots = std::min(v.size() / SLOT_VERTEX_VALUES, static_cast<size_t>(pool.size()));
  for (size_t s = 0; s < slots; ++s) {
    const double* q = v.data() + s * SLOT_VERTEX_VALUES;
    // The quad in pixels: its corner, the edge along u (to the top-right vertex) and along v (to
    // the bottom-left one).
    const double ox = q[0] * sx, oy = q[1] * sy;
    const double ux = (q[6] - q[0]) * sx, uy = (q[7] - q[1]) * sy;
    const double wx = (q[3] - q[0]) * sx, wy = (q[4] - q[1]) * sy;
    const double det = ux * wy - wx * uy;
    if (det == 0 || !std::isfinite(det) || !std::isfinite(ox) || !std::isfinite(oy)) continue;
    // A quad whose triangles face away is culled; points have no face.
    if ((view.culled > 0 && det < 0) || (view.culled < 0 && det > 0)) continue;
    // Pixel offset to (u, v): the inverse of [u-edge v-edge].
    const double m00 = wy / det, m01 = -wx / det, m10 = -uy / det, m11 = ux / det;
    const double x0 = std::max(vx0, std::min({ox, ox + ux, ox + wx, ox + ux + wx}));
    const double x1 = std::min(vx1, std::max({ox, ox + ux, ox + wx, ox + ux + wx}));
    const double y0 = std::max(vy0, std::min({oy, oy + uy, oy + wy, oy + uy + wy}));
    const double y1 = std::min(vy1, std::max({oy, oy + uy, oy + wy, oy + uy + wy}));
    if (!(x0 <= x1 && y0 <= y1)) continue;
    const double z = q[2];
    bool counted = false;
    // One point on the box, or equal tiles of at most `tile` pixels a side over it: each tile's
    // centre lies in the box, so in the view.
    // A long, thin box (a streak) is cut along its length too, into pieces at most
    // `STREAK_PIECE` pixels or twice its width long: a square over the whole streak would shade
    // many pixels for each it shows.
    const double bw = x1 - x0, bh = y1 - y0;
    const double alongX = bw > 2 * bh ? std::max(STREAK_PIECE, 2 * bh) : tile;
    const double alongY = bh > 2 * bw ? std::max(STREAK_PIECE, 2 * bw) : tile;
    const int32_t nx = std::max(1, static_cast<int32_t>(std::ceil(bw / std::min(tile, alongX))));
    const int32_t ny = std::max(1, static_cast<int32_t>(std::ceil(bh / std::min(tile, alongY))));
    const double tw = (x1 - x0) / nx, th = (y1 - y0) / ny;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i) {
        // The tile's far edges are the next tile's near ones, worked out the same way.
        const double tx0 = i == 0 ? x0 : x0 + i * tw, tx1 = i + 1 == nx ? x1 : x0 + (i + 1) * tw;
        const double ty0 = j == 0 ? y0 : y0 + j * th, ty1 = j + 1 == ny ? y1 : y0 + (j + 1) * th;
        if (nx * ny > 1) {
          // A tile the quad does not reach: all its corners beyond one edge of the quad.
          double umin = 2, umax = -1, vmin = 2, vmax = -1;
          for (const double px : {tx0, tx1})
            for (const double py : {ty0, ty1}) {
              const double u = m00 * (px - ox) + m01 * (py - oy), w = m10 * (px - ox) + m11 * (py - oy);
              umin = std::min(umin, u);
              umax = std::max(umax, u);
              vmin = std::min(vmin, w);
              vmax = std::max(vmax, w);
            }
          if (umax < 0 || umin >= 1 || vmax < 0 || vmin >= 1) continue;
        }
        const double cx = (tx0 + tx1) / 2, cy = (ty0 + ty1) / 2;
        const double cu = m00 * (cx - ox) + m01 * (cy - oy), cv = m10 * (cx - ox) + m11 * (cy - oy);
        vertices.insert(vertices.end(), {cx / sx, cy / sy, z});
        sprite.insert(sprite.end(), {(tx1 - tx0) / 2, (ty1 - ty0) / 2, cu, cv});
        spriteMap.insert(spriteMap.end(), {m00, m01, m10, m11});
        appendSlotValues(clipOut, clip, s * SLOT_CLIP_VALUES, 4);
        for (const ExtraCopy& e : extraOut) appendSlotValues(*e.out, *e.in, s * 6 * e.perVertex, e.perVertex);
        counted = true;
      }
    if (counted) ++quads_;
  }
  mesh->vertices->setDirty();
  record(SPRITE)->setDirty();
  record(SPRITE_MAP)->setDirty();
  record(BATCH_CLIP_NAME)->setDirty();
  for (const auto& [name, defaults] : pool.extraAttribsNamesAndDefaults()) record(name)->setDirty();
}

}  // namespace quorant
