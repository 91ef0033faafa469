#include "quorant/QuadPoolEntity.hpp"

namespace quorant {

int32_t QuadPoolEntity::addQuad(const Vector3& position, const Point& texPosition, const Point& texSize, bool reuse,
                                std::optional<Point> drawnSize) {
  int32_t index = size();
  if (reuse) {
    for (int32_t i = 0; i < size(); ++i) {
      if (!quads_[static_cast<size_t>(i)].used) {
        index = i;
        break;
      }
    }
  }
  if (index == size()) quads_.emplace_back();
  updateQuad(index, position, texPosition, texSize, drawnSize);
  return index;
}

void QuadPoolEntity::take(int32_t index) {
  Quad& q = quads_[static_cast<size_t>(index)];
  if (!q.used) {
    q.used = true;
    ++numQuads;
  }
  q.written = true;
}

void QuadPoolEntity::updateQuad(int32_t index, std::optional<Vector3> position, std::optional<Point> texPosition,
                                std::optional<Point> texSize, std::optional<Point> drawnSize) {
  if (index < 0) return;
  if (index >= size()) {
    addQuad(position.value_or(Vector3()), texPosition.value_or(Point()), texSize.value_or(Point()), false, drawnSize);
    return;
  }
  take(index);
  Quad& q = quads_[static_cast<size_t>(index)];
  if (position) q.position = *position;
  if (texPosition) q.texPosition = *texPosition;
  if (texSize) q.texSize = *texSize;
  q.size = drawnSize ? *drawnSize : q.texSize;
}

void QuadPoolEntity::hide(Quad& q) {
  q.size = Point();
  q.texSize = Point();
  if (q.used) --numQuads;
  q.used = false;
}

void QuadPoolEntity::removeQuad(int32_t index) {
  if (index < 0 || index >= size()) return;
  hide(quads_[static_cast<size_t>(index)]);
}

void QuadPoolEntity::clearPool() {
  numQuads = 0;
  for (Quad& q : quads_) {
    q.used = false;
    q.written = false;
  }
}

void QuadPoolEntity::resetUnusedQuads() {
  for (Quad& q : quads_) {
    if (!q.written) hide(q);
  }
}

std::optional<Point> QuadPoolEntity::quadTopLeft(int32_t index) const {
  const Quad* q = quadAt(index);
  if (!q) return std::nullopt;
  return Point(q->position.x, q->position.y);
}

const QuadPoolEntity::Quad* QuadPoolEntity::quadAt(int32_t index) const {
  if (index < 0 || index >= size()) return nullptr;
  return &quads_[static_cast<size_t>(index)];
}

}  // namespace quorant
