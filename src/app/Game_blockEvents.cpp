// The per-frame pass over the block objects around the camera, neighbour updates after a cell
// changed, rebuilding a cell's block object, and the world screen's forwards to BlockState.

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/Inventory.hpp"
#include "blocks/Block.hpp"
#include "world/OpenWorld.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel {

namespace game_block_events_detail {

// Runs an operation of a cell's block object, when it has one; the object is held while it runs.
template <class F>
void withBlock(World& world, int32_t x, int32_t y, F f) {
  if (Block* block = world.getBlock(x, y)) {
    quorant::Ref<Block> held(block);
    f(*held);
  }
}

}  // namespace game_block_events_detail

using game_block_events_detail::withBlock;

// What the mining countdowns read of this frame's input: the left button held with no
// inventory screen open, and the cell of the pointer's target (closestMinableBlock).
MiningInput Game::miningInput() const {
  MiningInput input;
  input.held = (!inventario || inventario->currentFrame == 1) && mouse.mouseD != 0;
  if (closestMinableBlock) input.target = closestMinableBlock->cell;
  return input;
}

// The frame and mining events of the chunks around the camera (10 chunk columns, 8 rows).
void Game::runBlockEventsFrame() {
  // Hold the world: an event may leave it.
  std::shared_ptr<World> world = this->world;
  if (!world) return;
  const MiningInput input = miningInput();
  int32_t cx = CellCoords::floor(camera.x);
  int32_t cy = CellCoords::floor(camera.y);
  if (cx == CellCoords::OUTSIDE || cy == CellCoords::OUTSIDE) return;
  for (int32_t i = 0; i < 10; ++i) {
    for (int32_t j = 0; j < 8; ++j) {
      int32_t x = cx - 40 + 8 * i;
      int32_t y = -cy - 32 + 8 * j;
      // Looked up anew each time: an event may load another scene, which replaces the chunks.
      auto it = world->chunks.find(ChunkKey{world->sceneNum, CellCoords::chunkOf(x), CellCoords::chunkOf(y)});
      if (it == world->chunks.end()) continue;
      std::shared_ptr<WorldChunk> chunk = it->second;
      chunk->runBlockEventsFrame(input);
    }
  }
}

// Tells the four neighbours of a changed cell, after tidying its liquid entry, its redstone
// torches (abortTorches) and its fires.
void Game::updateAround(int32_t x, int32_t y, bool abortTorches) {
  World& world = worldOf(this->world);
  // A liquid entry outlives its liquid only until the next change next to it.
  if (world.water.has(x, y) && BlockData::get(world.getFG(x, y), BlockProp::LIQUID).isNull()) world.water.remove(x, y);
  if (abortTorches) abortRedstoneTorchesAround(x, y);
  removeFiresAround(x, y);
  withBlock(world, x, y + 1, [](Block& b) { b.inter(); });
  withBlock(world, x, y - 1, [](Block& b) { b.inter(); });
  withBlock(world, x + 1, y, [](Block& b) { b.inter(); });
  withBlock(world, x - 1, y, [](Block& b) { b.inter(); });
}

// Rebuilds the block object of a cell from its current id; true.
bool Game::reloadBlock(int32_t x, int32_t y) {
  withBlock(worldOf(this->world), x, y, [](Block& b) { b.reload(); });
  return true;
}

bool Game::makeBlock(int32_t x, int32_t y) { return reloadBlock(x, y); }

// The snapshot of a position of the open world, and writing one back.
BlockState Game::createBlockStateObject(int32_t x, int32_t y) { return BlockState::fromBlock(x, y, worldOf(this->world)); }

BlockState Game::applyBlockState(int32_t x, int32_t y, const BlockState* state) {
  return BlockState::apply(x, y, worldOf(this->world), state);
}

}  // namespace varnel
