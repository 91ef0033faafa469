/*
 * Small steps that the signal-driven blocks build their updates from, each working on the block
 * handed in and on its world. The reading helpers test a cell or the tick; the others act through
 * the block's access, chunk or renderer and do nothing when that is absent.
 */
#include "blocks/redstone/RedstoneShared.hpp"

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "renderers/Q_Base.hpp"
#include "world/BlockState.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel::redstone_shared {

void registerFrames(Block& block) {
  if (block.worldChunk) block.worldChunk->registerBlockEventFrame(block);
}

// A block without a world never has an even tick, so callers testing this need no world check
// before it.
bool evenTick(const Block& block) { return block.world && (block.world->tick & 1) == 0; }

bool walkThrough(const World& world, int32_t x, int32_t y) {
  return BlockTraits::isTrue(world.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK);
}

bool holdsDust(const World& world, int32_t x, int32_t y) { return world.getFG(x, y) == "rsd"; }

bool powered(const World& world, int32_t x, int32_t y) { return world.getSignal(x, y) != 0; }

void playSound(Block& block, std::string_view name) {
  if (!block.access || !block.world) return;
  // Cell y grows upward and the sound's offset downward, so y changes sign before the world
  // position is subtracted.
  block.access->requestSound(name, block.x - block.world->worldX, -block.y - block.world->worldY);
}

void breakBlock(Block& block) {
  if (!block.access) return;
  quorant::Ref<Block> held(&block);
  block.access->mineBlock(block.x, block.y, true);
}

void redraw(Block& block, const BlockState& state) {
  block.set_blockState(state);
  if (!block.renderer) return;
  quorant::Ref<Q_Base> renderer = block.renderer;
  // The renderer reads the snapshot back from the block, so it must be stored first.
  renderer->fromBlock(block.get_blockState());
  renderer->update();
}

quorant::Dyn ownEntry(const Block& block) {
  if (!block.world) return quorant::Dyn();
  const quorant::Dyn* entry = block.world->hasSignal.find(block.x, block.y);
  return SignalEntryView::isEntry(entry) ? *entry : quorant::Dyn();
}

void setLight(Block& block, bool on, LightType type) {
  if (!block.access) return;
  if (on)
    block.access->addLight(block.get_blockID(), type, block.x + 0.5, block.y + 0.5);
  else
    block.access->removeLight(block.get_blockID());
}

void attachedFrameEvent(Block& block) {
  // The qualified name calls the base version directly; a virtual call would land in the override
  // that called this function and recurse without end.
  block.Block::frameEvent();
  if (evenTick(block)) block.updateSignal();
}

}  // namespace varnel::redstone_shared
