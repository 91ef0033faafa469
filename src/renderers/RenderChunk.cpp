#include "renderers/RenderChunk.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "renderers/Textures.hpp"
#include "world/CellObject.hpp"
#include "world/World.hpp"

namespace varnel {

RenderChunk::RenderChunk(int32_t cx, int32_t cy, World* w) : xChunk(cx), yChunk(cy), world(w) {}

RenderChunk::~RenderChunk() {
  // The blocks this chunk drew forget it (and the quads they hold in its pool), so none reaches a
  // chunk that is gone; then the pool's buffers go with the last reference to it.
  if (world) {
    for (int32_t i = 0; i < SIZE; ++i)
      for (int32_t r = 0; r < SIZE; ++r)
        if (CellObject* cell = world->cellObject(xChunk * SIZE + i, yChunk * SIZE + r, false))
          if (cell->renderChunk == this) cell->forgetRenderChunk();
  }
  if (entity) entity->clearPool(true);
}

void RenderChunk::init() {
  entity = Textures::makeAtlasPool();
  entity->layer = LAYER;
}

void RenderChunk::render() {
  if (!entity) init();
  blocksRendering = 0;
  if (!world) return;
  for (int32_t i = 0; i < SIZE; ++i)
    for (int32_t r = 0; r < SIZE; ++r)
      if (CellObject* cell = world->cellObject(xChunk * SIZE + i, yChunk * SIZE + r, true)) {
        cell->renderChunk = this;
        cell->render(entity.get(), i, SIZE - 1 - r);
      }
}

void RenderChunk::renderBlock(int32_t x, int32_t y) {
  if (!entity) {
    render();
    return;
  }
  if (!world) return;
  const int32_t lx = x - xChunk * SIZE;
  const int32_t dy = y - yChunk * SIZE;
  if (lx < 0 || lx >= SIZE || dy < 0 || dy >= SIZE) {
    // An empty cell has nothing to draw wherever it is; only a block sent to the wrong chunk is
    // a fault worth a line.
    if (world->getFGIndex(x, y) == BlockIds::AIR) return;
    quorant::trace(
        quorant::cat("ERROR: Block (", x, ", ", y, ") does not belong to render chunk (", xChunk, ", ", yChunk, ")"));
    return;
  }
  CellObject* cell = world->cellObject(x, y, true);
  if (!cell) return;
  cell->renderChunk = this;
  cell->render(entity.get(), lx, SIZE - 1 - dy);
}

void RenderChunk::addChange(int32_t x, int32_t y) { changes.insert_or_assign(packCell(x, y), quorant::Point(x, y)); }

void RenderChunk::renderChanges() {
  if (changes.empty()) return;
  // A block's render may change cells of its own chunk (and queue them): those wait for the
  // next pass instead of changing the queue under this one.
  std::unordered_map<uint64_t, quorant::Point> pending;
  pending.swap(changes);
  for (const auto& [key, cell] : pending) renderBlock(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
}

const RenderChunk::Extent& RenderChunk::extent() {
  const quorant::pieces::Attrib& vertices = *entity->mesh->vertices;
  const std::vector<double>& v = vertices.value;
  if (extentKnown_ && extentRecord_ == &vertices && extentMarks_ == vertices.marks && extentValues_ == v.size())
    return extent_;
  extentKnown_ = true;
  extentRecord_ = &vertices;
  extentMarks_ = vertices.marks;
  extentValues_ = v.size();
  extent_ = Extent{};
  // Every vertex counts, free quads' too: the draw sends them all.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const double x = v[i];
    const double y = v[i + 1];
    if (!extent_.any) {
      extent_ = Extent{x, y, x, y, true};
      continue;
    }
    extent_.minX = std::min(extent_.minX, x);
    extent_.maxX = std::max(extent_.maxX, x);
    extent_.minY = std::min(extent_.minY, y);
    extent_.maxY = std::max(extent_.maxY, y);
  }
  return extent_;
}

bool RenderChunk::reachesView(double width, double height) {
  if (!entity || !entity->mesh || !entity->mesh->vertices) return true;
  const Extent& e = extent();
  if (!e.any) return true;
  // The pool is only moved and scaled; its corners bound it on the scene. A pixel of margin
  // keeps an edge exactly on the border drawn, as before.
  const quorant::Matrix4& t = entity->transform;
  double left = 0, right = 0, top = 0, bottom = 0;
  bool first = true;
  for (const double x : {e.minX, e.maxX})
    for (const double y : {e.minY, e.maxY}) {
      const quorant::Vector3 p = t.apply(quorant::Vector3(x, y, 0));
      left = first ? p.x : std::min(left, p.x);
      right = first ? p.x : std::max(right, p.x);
      top = first ? p.y : std::min(top, p.y);
      bottom = first ? p.y : std::max(bottom, p.y);
      first = false;
    }
  return right >= -1 && left <= width + 1 && bottom >= -1 && top <= height + 1;
}

}  // namespace varnel
