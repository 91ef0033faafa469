// The world's drawing: the window of render chunks around the camera, the block selector and the
// crack overlay, all on the same whole-pixel grid.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "quorant/Entity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "render/RenderChunk.hpp"
#include "render/Textures.hpp"
#include "world/BlockGrid.hpp"
#include "world/World.hpp"

namespace varnel {

namespace render_world_detail {

// Places a world-space entity: its own offset (in blocks, y downward), the camera snapped to whole
// pixels so that every chunk edge and the overlays share one pixel grid, the zoom, the centre of
// the scene.
void place(const Game& game, quorant::Entity& entity, double offsetX, double offsetY) {
  quorant::Matrix4& t = entity.transform;
  t.reset();
  t.translate(std::floor(-game.camera.x * game.zoom) / game.zoom, std::floor(-game.camera.y * game.zoom) / game.zoom);
  t.translate(offsetX, offsetY);
  t.scale(game.zoom, game.zoom, game.zoom);
  t.translate(game.scene->get_width() * 0.5, game.scene->get_height() * 0.5);
}

void setClip(quorant::Entity& entity, const quorant::Rectangle& clip) {
  entity.setUniform("texClip", {clip.x, clip.y, clip.get_width(), clip.get_height()});
}

}  // namespace render_world_detail

// The render chunks in a window around the camera: each is made (and fully rendered) when first
// seen, renders its queued cells, and is drawn unless it holds no block.
void Game::renderWorld() {
  if (!world || !scene) return;
  const double width = scene->get_width();
  const double height = scene->get_height();
  const int32_t bx = static_cast<int32_t>(std::floor(camera.x / 16));
  const int32_t by = static_cast<int32_t>(std::floor(camera.y / 16));
  const int32_t nx = static_cast<int32_t>(std::ceil(width / 16 / zoom));
  const int32_t ny = static_cast<int32_t>(std::ceil(height / 16 / zoom));
  // Only chunks that can hold a block are made: those over the grid's columns and below the
  // highest cell of the columns in view. Zoomed far out (0.033 pixels a block) the window would
  // otherwise be millions of chunks of nothing, made in one frame.
  const BlockGrid& grid = world->scene;
  const int32_t columns = static_cast<int32_t>((grid.width() + RenderChunk::SIZE - 1) / RenderChunk::SIZE);
  const int32_t firstColumn = std::max(bx - nx - 1, 0);
  const int32_t lastColumn = std::min(bx + nx, columns - 1);
  size_t highest = 0;
  for (int32_t x = firstColumn * RenderChunk::SIZE; x < (lastColumn + 1) * RenderChunk::SIZE; ++x)
    highest = std::max(highest, grid.column(x).size());
  const int32_t rows = static_cast<int32_t>((highest + RenderChunk::SIZE - 1) / RenderChunk::SIZE);
  for (int32_t i = -nx - 1; i <= nx; ++i) {
    const int32_t cx = bx + i;
    if (cx < firstColumn || cx > lastColumn) continue;
    for (int32_t k = -ny - 1; k <= ny; ++k) {
      const int32_t cy = k - by;
      if (cy >= 0 && cy < rows) renderChunk(cx, cy);
    }
  }
}

// One chunk (column cx, row cy) of the window: made when missing, its queue rendered, drawn.
void Game::renderChunk(int32_t cx, int32_t cy) {
  if (!world || !scene) return;
  RenderChunk* chunk = getRenderChunk(cx * RenderChunk::SIZE, cy * RenderChunk::SIZE, true);
  if (!chunk) return;
  chunk->renderChanges();
  if (chunk->blocksRendering == 0) return;
  render_world_detail::place(*this, *chunk->entity, cx * RenderChunk::SIZE,
                             -(cy * RenderChunk::SIZE) - RenderChunk::SIZE);
  scene->draw(chunk->entity);
}

// The selector over the selected block; its picture (in reach or not) is set by the frame.
void Game::renderSelector() {
  if (!blockSelector || !scene) return;
  render_world_detail::place(*this, *blockSelector, selectedBlockPoint.x + 0.5, -selectedBlockPoint.y - 0.5);
  scene->draw(blockSelector);
}

// The crack overlay of mining progress 0 to 1 over the selected block (x, y are not read: the
// selected block is the one being mined).
void Game::renderCracks(int32_t, int32_t, double progress) {
  if (!miningCracks || !scene) return;
  // Five stages over the mining time; the last frame (progress 1) stays on the fifth.
  const double stage = std::clamp(std::floor(progress * 5) + 1, 1.0, 5.0);
  render_world_detail::setClip(*miningCracks,
                               Textures::getTexture("break", std::to_string(static_cast<int32_t>(stage))));
  render_world_detail::place(*this, *miningCracks, selectedBlockPoint.x + 0.5, -selectedBlockPoint.y - 0.5);
  scene->draw(miningCracks);
}

}  // namespace varnel
