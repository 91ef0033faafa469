// A pool of textured quads addressed by index, all drawn as one mesh.
//
// For now the pool keeps its quads in memory only: each slot's top-left corner, texture clip and
// drawn size, whether it is in use, and whether the next `resetUnusedQuads` hides it. The mesh,
// its vertex buffers, the texture and the drawing arrive with the graphics classes; until then
// nothing here touches GL, and the text entity's layout and queries run on this record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Vector3.hpp"

namespace quorant {

class QuadPoolEntity : public Object {
 public:
  struct Quad {
    Vector3 position;  // top-left corner
    Point texPosition;
    Point texSize;
    Point size;  // drawn size
    bool used = false;
    // Written since the last clear; a slot that was not is hidden by `resetUnusedQuads`.
    bool written = false;
  };

  // Quads in use.
  int32_t numQuads = 0;
  // The pool colour reaches the shader as one uniform instead of per-vertex colours.
  bool useColorUniforms = false;
  bool isTransparent = false;
  int32_t layer = 0;

  QuadPoolEntity() = default;

  // Slots the pool holds, used or free.
  int32_t size() const { return static_cast<int32_t>(quads_.size()); }
  const Color& getColor() const { return color_; }
  void setColor(const Color& color) { color_ = color; }

  // A new quad: a free slot when `reuse` allows one (the lowest index first), else a new slot at
  // the end. The drawn size follows the texture size when absent. Returns its index.
  int32_t addQuad(const Vector3& position, const Point& texPosition = Point(), const Point& texSize = Point(),
                  bool reuse = true, std::optional<Point> drawnSize = std::nullopt);
  // Rewrites quad `index`; an absent value stays, except the drawn size, which follows the texture
  // size. A free slot comes back into use; an index past the slots is added.
  void updateQuad(int32_t index, std::optional<Vector3> position, std::optional<Point> texPosition = std::nullopt,
                  std::optional<Point> texSize = std::nullopt, std::optional<Point> drawnSize = std::nullopt);
  // Collapses quad `index` to nothing and frees its slot; an index outside the pool does nothing.
  void removeQuad(int32_t index);
  // Every slot free, in index order, and hidden at the next `resetUnusedQuads` unless written
  // before; the slots themselves stay.
  void clearPool();
  // Hides every quad not written since the last clear and frees its slot.
  void resetUnusedQuads();

  // The top-left corner of quad `index` as its vertex data holds it; nothing outside the pool.
  std::optional<Point> quadTopLeft(int32_t index) const;
  const Quad* quadAt(int32_t index) const;

 private:
  void take(int32_t index);
  void hide(Quad& q);

  std::vector<Quad> quads_;
  Color color_{0xFFFFFFFFu};
};

}  // namespace quorant
