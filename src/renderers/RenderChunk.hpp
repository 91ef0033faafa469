// A 16 x 16-block square of the visible world: one quad pool holding the quads of every block in
// it, drawn in one draw call, and the queue of its cells waiting to be drawn again.
//
// A block draws itself into the pool through its renderer (Block::render); the chunk only decides
// when a block is (re)drawn. Changing a block queues its cell (addChange, called by World::setFG
// and the world screen's renderBlock); the frame's drawing (WorldView::renderWorld) re-renders exactly
// the queued cells of each chunk in view before drawing it, so a change shows in the frame in
// which it happened.
//
// Pool coordinates: one block is a 1 x 1 square, y grows downward; the block at world (x, y) sits
// at local (x - 16 xChunk, 15 - (y - 16 yChunk)). The pool draws from the block atlas with the
// block shader and two extra per-vertex attributes, "color" (a multiplier, 24 ones by default) and
// "colorOffset" (an added colour, 24 zeros).
//
// Lifetime: the world screen owns its chunks (WorldView::renderChunks) and empties them when the scene
// changes (World::resetWorldChunks). A chunk that goes frees its pool's buffers and tells the
// blocks it drew, so no block is left pointing at it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class QuadPoolEntity;
}

namespace varnel {

class World;

class RenderChunk {
 public:
  static constexpr int32_t SIZE = 16;
  // Draw order: the pools go before the selector and the cracks (-2).
  static constexpr int32_t LAYER = -3;

  RenderChunk(int32_t xChunk, int32_t yChunk, World* world);
  ~RenderChunk();
  RenderChunk(const RenderChunk&) = delete;
  RenderChunk& operator=(const RenderChunk&) = delete;

  // Makes the chunk's pool.
  void init();
  // Renders every block of the chunk (making the pool first when there is none).
  void render();
  // Renders the block at world (x, y), which must lie in this chunk (an error line otherwise);
  // the whole chunk when it has no pool yet.
  void renderBlock(int32_t x, int32_t y);
  // Queues the cell (x, y) for the next renderChanges; a cell queued twice renders once.
  void addChange(int32_t x, int32_t y);
  // Renders every queued cell, then empties the queue.
  void renderChanges();
  // Whether a quad of the pool, drawn with the pool entity's transform, can reach the scene's
  // `width` x `height` pixels. A chunk wholly outside them is not drawn: it would colour no
  // pixel, yet each of its vertices would be shaded. True for a pool not made yet.
  bool reachesView(double width, double height);

  // The pool that holds the chunk's quads for the blocks' renderers.
  quorant::QuadPoolEntity* get_entity() const { return entity.get(); }

  int32_t xChunk;
  int32_t yChunk;
  quorant::Ref<quorant::QuadPoolEntity> entity;  // null until init
  World* world;
  // The drawn blocks other than air, kept by the blocks themselves (Block::render adds one,
  // Block::destroy takes one away); render sets it to 0 before drawing every block again. A
  // chunk at 0 is not drawn.
  int32_t blocksRendering = 0;
  // Cells waiting to be drawn again, by packed cell; the text key "x,y" only at the boundary.
  std::unordered_map<uint64_t, quorant::Point> changes;

 private:
  // The extent of the pool's vertices in pool coordinates, worked out anew when the vertices
  // were marked changed (or resized, or are another record) since it was.
  struct Extent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
  };
  const Extent& extent();
  Extent extent_;
  const void* extentRecord_ = nullptr;
  uint32_t extentMarks_ = 0;
  size_t extentValues_ = 0;
  bool extentKnown_ = false;

  static uint64_t packCell(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
};

}  // namespace varnel
