// The render chunks of the world screen.
#include "app/Game.hpp"
#include "render/RenderChunk.hpp"

namespace varnel {

// Chunk rendering is not built yet: the world screen makes no render chunks, so there is none to
// find or to queue a cell in.
RenderChunk* Game::getRenderChunk(int32_t, int32_t, bool) { return nullptr; }

void Game::renderBlock(int32_t x, int32_t y) {
  if (RenderChunk* chunk = getRenderChunk(x, y)) chunk->addChange(x, y);
}

}  // namespace varnel
