#include "blocks/building/Block_Fence.hpp"

#include "renderers/Q_Base.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Fence, "blocks.Block_Fence");

Block_Fence::Block_Fence() : Block(classInfo()) {}
Block_Fence::Block_Fence(const quorant::ClassInfo* cls) : Block(cls) {}

void Block_Fence::init() { registerFrameEvents(); }

void Block_Fence::redrawEveryFrame(Block& block) {
  block.Block::frameEvent();
  block.updateEvent();
}

void Block_Fence::frameEvent() { redrawEveryFrame(*this); }

void Block_Fence::updateEvent() {
  if (!renderer || !world) return;
  // The neighbours and the gate's state are read again each frame; the renderer rewrites its
  // quad only when what it shows changed.
  editBlockState().states1 = world->states.get(x, y);
  renderer->fromBlock(get_blockState()).update();
}

}  // namespace varnel
