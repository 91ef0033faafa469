// The world view's part of the world screen: the render chunks in a window around the camera, the
// entities' batched pools, the vector layer and the glow pool drawn over the blocks, and the
// block selector and crack overlay on the same whole-pixel grid.
//
// Owned by the world screen (`Game::worldView`), which forwards the drawing methods it names to
// it. It reads the world's grid and the screen's scene, camera, zoom and selected cell.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {
class Entity;
class ImageVector;
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class EntityPool;
class GameShared;
class RenderChunk;

// Field types whose names hold a comma (a list row cannot take one).
using RenderChunkMap = std::map<std::string, std::shared_ptr<RenderChunk>, std::less<>>;
using EntityPoolMap = std::map<std::string, std::shared_ptr<EntityPool>>;

// The pools of the world view, reachable by name through the world screen.
#define VARNEL_WORLD_VIEW_FIELDS(X)                                                    \
  /* Render chunks by chunk key; the world drops them all when it loads a scene. */    \
  X(RenderChunkMap, renderChunks)                                                      \
  /* The batched quad pools of the world's entities by pool id; drawn in key order. */ \
  X(EntityPoolMap, entityPools)                                                        \
  X(quorant::Ref<quorant::ImageVector>, vectorRenderer)                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, worldGradientEntity)                        \
  X(quorant::Ref<quorant::Entity>, vectorEntity)

class WorldView {
 public:
  explicit WorldView(GameShared& game);
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  VARNEL_WORLD_VIEW_FIELDS(QUORANT_DECLARE_FIELD)

  // The render chunks in a window around the camera: each is made (and fully rendered) when
  // first seen, renders its queued cells, and is drawn unless it holds no block.
  void renderWorld();
  // One chunk (column cx, row cy) of the window: made when missing, its queue rendered, drawn.
  void renderChunk(int32_t cx, int32_t cy);
  // The selector over the selected block; its picture (in reach or not) is set by the frame.
  void renderSelector();
  // The vector layer (strings, lines, bolts) over the scene when anything is stroked on it, drawn
  // only over the box its strokes inked: band by band of rows, each only as wide as its ink.
  void drawVectorLayer();
  // The boxes of the scene the last `drawVectorLayer` drew the layer in, none overlapping.
  const std::vector<quorant::Rectangle>& vectorLayerBoxes() const { return vectorBoxes_; }
  // The crack overlay of mining progress 0 to 1 over the selected block.
  void renderCracks(double progress);
  // The render chunk of a cell, or null; with create one is made.
  RenderChunk* getRenderChunk(int32_t x, int32_t y, bool create = false);
  // Queues one cell for redrawing in its render chunk, when that exists.
  void renderBlock(int32_t x, int32_t y);

 private:
  GameShared& game_;
  // The layer's entity for each band after the first (which is `vectorEntity`), made as it is,
  // over the canvas they were made for.
  std::vector<quorant::Ref<quorant::Entity>> vectorBands_;
  quorant::Ref<quorant::ImageVector> vectorBandsCanvas_;
  std::vector<quorant::Rectangle> vectorBoxes_;
};

}  // namespace varnel
