// The render chunks of the world screen: finding and making them, and queueing changed cells.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "render/RenderChunk.hpp"
#include "world/World.hpp"

namespace varnel {

// The render chunk of a cell, or null; with create one is made.
RenderChunk* Game::getRenderChunk(int32_t x, int32_t y, bool create) {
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

// Queues one cell for redrawing in its render chunk, when that exists.
void Game::renderBlock(int32_t x, int32_t y) {
  // A chunk not made yet draws every block when it is made.
  if (RenderChunk* chunk = getRenderChunk(x, y)) chunk->addChange(x, y);
}

}  // namespace varnel
