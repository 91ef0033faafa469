// The render chunks of the world screen: finding and making them, and queueing changed cells.
#include "app/Game.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Text.hpp"
#include "render/RenderChunk.hpp"
#include "world/World.hpp"

namespace varnel {

RenderChunk* Game::getRenderChunk(int32_t x, int32_t y, bool create) {
  if (!world) return nullptr;
  // Toward minus infinity: block -1 lies in chunk -1.
  const int32_t cx = x >> 4;
  const int32_t cy = y >> 4;
  std::string key = quorant::cat(world->sceneNum, ":", cx, ",", cy);
  auto it = renderChunks.find(key);
  if (it != renderChunks.end()) return it->second.get();
  if (!create) return nullptr;
  auto chunk = std::make_shared<RenderChunk>(cx, cy, world.get());
  chunk->render();
  chunk->entity->layer = RenderChunk::LAYER;
  RenderChunk* made = chunk.get();
  renderChunks.emplace(std::move(key), std::move(chunk));
  return made;
}

void Game::renderBlock(int32_t x, int32_t y) {
  // A chunk not made yet draws every block when it is made.
  if (RenderChunk* chunk = getRenderChunk(x, y)) chunk->addChange(x, y);
}

}  // namespace varnel
