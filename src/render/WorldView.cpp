// The world's drawing: the window of render chunks around the camera, the block selector and the
// crack overlay, all on the same whole-pixel grid; finding and making the render chunks, and
// queueing changed cells.
#include "render/WorldView.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "contract/GameShared.hpp"
#include "quorant/Entity.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/RenderChunk.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockGrid.hpp"
#include "world/World.hpp"

namespace varnel {

namespace render_world_detail {

// Places a world-space entity: its own offset (in blocks, y downward), the camera snapped to whole
// pixels so that every chunk edge and the overlays share one pixel grid, the zoom, the centre of
// the scene.
void place(const GameShared& game, quorant::Entity& entity, double offsetX, double offsetY) {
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

WorldView::WorldView(GameShared& game) : game_(game) {}

WorldView::~WorldView() = default;

void WorldView::renderWorld() {
  const std::shared_ptr<World>& world = game_.world;
  const quorant::Ref<quorant::Scene>& scene = game_.scene;
  const quorant::Point& camera = game_.camera;
  const double zoom = game_.zoom;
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

void WorldView::renderChunk(int32_t cx, int32_t cy) {
  if (!game_.world || !game_.scene) return;
  RenderChunk* chunk = getRenderChunk(cx * RenderChunk::SIZE, cy * RenderChunk::SIZE, true);
  if (!chunk) return;
  chunk->renderChanges();
  if (chunk->blocksRendering == 0) return;
  render_world_detail::place(game_, *chunk->entity, cx * RenderChunk::SIZE,
                             -(cy * RenderChunk::SIZE) - RenderChunk::SIZE);
  // The window above spans about twice the view each way, so that chunks are made before they
  // come into sight; only those that reach the view are drawn.
  if (!chunk->reachesView(game_.scene->get_width(), game_.scene->get_height())) return;
  game_.scene->draw(chunk->entity);
}

void WorldView::renderSelector() {
  const quorant::Ref<quorant::Entity>& selector = game_.blockSelector;
  if (!selector || !game_.scene) return;
  const quorant::Point& cell = game_.selectedBlockPoint;
  render_world_detail::place(game_, *selector, cell.x + 0.5, -cell.y - 0.5);
  game_.scene->draw(selector);
}

void WorldView::drawVectorLayer() {
  vectorBoxes_.clear();
  if (!vectorRenderer || !vectorEntity || !game_.scene || vectorRenderer->blank()) return;
  const quorant::Rectangle box = vectorRenderer->inkedBox();
  // Strokes that inked nothing leave the canvas transparent: drawn, it would change no pixel.
  if (!(box.get_width() > 0 && box.get_height() > 0)) return;
  // The canvas is laid over the whole scene; outside its inked box every pixel is transparent
  // and, blended, leaves the scene as it is. A texel of margin each side keeps a smoothed
  // canvas's reads of its neighbours.
  const int32_t canvasW = vectorRenderer->cairo->width(), canvasH = vectorRenderer->cairo->height();
  if (canvasW <= 0 || canvasH <= 0) {
    vectorEntity->scissor.reset();
    game_.scene->draw(vectorEntity);
    return;
  }
  const double sx = game_.scene->get_width() / static_cast<double>(canvasW);
  const double sy = game_.scene->get_height() / static_cast<double>(canvasH);
  const quorant::ImageData* store = vectorRenderer->data.get();
  const auto left = static_cast<int32_t>(box.x), top = static_cast<int32_t>(box.y);
  const auto right = static_cast<int32_t>(box.x + box.get_width()), bottom = static_cast<int32_t>(box.y + box.get_height());
  // A bolt's box is tall and its ink thin: on a canvas of the scene's own pixels, each band of
  // rows is drawn only as wide as the ink within a texel of it. The bands share no pixel, and
  // every pixel left out samples transparent texels only.
  const bool banded = sx == 1 && sy == 1 && store && store->width == canvasW && store->height == canvasH &&
                      store->bytes.size() == static_cast<size_t>(canvasW) * static_cast<size_t>(canvasH) * 4 &&
                      left >= 0 && top >= 0 && right <= canvasW && bottom <= canvasH;
  if (!banded) {
    vectorBoxes_.emplace_back((box.x - 1) * sx, (box.y - 1) * sy, (box.get_width() + 2) * sx,
                              (box.get_height() + 2) * sy);
  } else {
    constexpr int32_t BAND = 16;
    const int32_t firstRow = std::max(top - 1, 0), endRow = std::min(bottom + 1, canvasH);
    for (int32_t row = firstRow; row < endRow; row += BAND) {
      const int32_t bandEnd = std::min(row + BAND, endRow);
      int32_t inkLeft = right, inkRight = left;
      for (int32_t y = std::max(row - 1, top); y < std::min(bandEnd + 1, bottom); ++y) {
        const uint8_t* line = store->bytes.data() + (static_cast<size_t>(y) * static_cast<size_t>(canvasW)) * 4;
        const auto inked = [&](int32_t x) {
          uint32_t pixel = 0;
          std::memcpy(&pixel, line + static_cast<size_t>(x) * 4, 4);
          return pixel != 0;
        };
        // Only beyond the ink already found: the first row with ink is read whole.
        int32_t x = left;
        while (x < inkLeft && !inked(x)) ++x;
        if (x == right) continue;
        inkLeft = std::min(inkLeft, x);
        int32_t end = right;
        while (end > std::max(inkRight, x + 1) && !inked(end - 1)) --end;
        inkRight = std::max(inkRight, end);
      }
      if (inkLeft >= inkRight) continue;
      vectorBoxes_.emplace_back(inkLeft - 1, row, inkRight - inkLeft + 2, bandEnd - row);
    }
  }
  if (vectorBandsCanvas_ != vectorRenderer) {
    vectorBands_.clear();
    vectorBandsCanvas_ = vectorRenderer;
  }
  for (size_t i = 0; i < vectorBoxes_.size(); ++i) {
    quorant::Ref<quorant::Entity> layer = vectorEntity;
    if (i > 0) {
      if (vectorBands_.size() < i) {
        quorant::Ref<quorant::Entity> band = quorant::makeRef<quorant::Entity>(
            std::vector<std::string>{}, vectorEntity->mesh, vectorEntity->shaderProgram);
        quorant::shader::BasicTextureSingle::setupEntity(*band, vectorRenderer);
        vectorBands_.push_back(band);
      }
      layer = vectorBands_[i - 1];
      layer->transform = vectorEntity->transform;
      layer->isTransparent = vectorEntity->isTransparent;
      layer->layer = vectorEntity->layer;
      layer->depthTested = vectorEntity->depthTested;
    }
    layer->scissor = vectorBoxes_[i];
    game_.scene->draw(layer);
  }
}

void WorldView::renderCracks(double progress) {
  const quorant::Ref<quorant::Entity>& miningCracks = game_.miningCracks;
  if (!miningCracks || !game_.scene) return;
  // Five stages over the mining time; the last frame (progress 1) stays on the fifth.
  const double stage = std::clamp(std::floor(progress * 5) + 1, 1.0, 5.0);
  render_world_detail::setClip(*miningCracks,
                               Textures::getTexture("break", std::to_string(static_cast<int32_t>(stage))));
  const quorant::Point& cell = game_.selectedBlockPoint;
  render_world_detail::place(game_, *miningCracks, cell.x + 0.5, -cell.y - 0.5);
  game_.scene->draw(miningCracks);
}

RenderChunk* WorldView::getRenderChunk(int32_t x, int32_t y, bool create) {
  const std::shared_ptr<World>& world = game_.world;
  if (!world) return nullptr;
  // Generation writes millions of cells before any chunk is drawn: no key to build then.
  if (!create && renderChunks.empty()) return nullptr;
  // Toward minus infinity: block -1 lies in chunk -1.
  const int32_t cx = x >> 4;
  const int32_t cy = y >> 4;
  // The key "scene:cx,cy", written in place: every changed cell asks.
  std::array<char, 40> text{};
  char* end = text.data() + text.size();
  char* at = std::to_chars(text.data(), end, world->sceneNum).ptr;
  *at++ = ':';
  at = std::to_chars(at, end, cx).ptr;
  *at++ = ',';
  at = std::to_chars(at, end, cy).ptr;
  const std::string_view key(text.data(), static_cast<size_t>(at - text.data()));
  auto it = renderChunks.find(key);
  if (it != renderChunks.end()) return it->second.get();
  if (!create) return nullptr;
  auto chunk = std::make_shared<RenderChunk>(cx, cy, world.get());
  chunk->render();
  chunk->entity->layer = RenderChunk::LAYER;
  RenderChunk* made = chunk.get();
  renderChunks.emplace(std::string(key), std::move(chunk));
  return made;
}

void WorldView::renderBlock(int32_t x, int32_t y) {
  // A chunk not made yet draws every block when it is made.
  if (RenderChunk* chunk = getRenderChunk(x, y)) chunk->addChange(x, y);
}

}  // namespace varnel
