// A 16 x 16-cell piece of the visible world with its own quad pool and its queue of changed cells.
//
// Only what the world model calls is here so far: the render chunks, their pools and drawing come
// with chunk rendering. Until then the world screen makes none (Game::getRenderChunk answers
// null), so nothing is ever queued.
#pragma once

#include <cstdint>

namespace varnel {

class RenderChunk {
 public:
  // Queues one cell to be drawn again at the next drawing pass.
  void addChange(int32_t x, int32_t y);

  // The drawn blocks of the chunk other than air.
  int32_t blocksRendering = 0;
};

}  // namespace varnel
