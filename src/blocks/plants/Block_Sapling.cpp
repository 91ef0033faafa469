/*
 * Marks its cell in world->toGrow when the object is made; its frame behaviour is inherited from
 * Block_Attached.
 */
#include "blocks/plants/Block_Sapling.hpp"

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Sapling, "blocks.Block_Sapling");

Block_Sapling::Block_Sapling() : Block_Attached(classInfo()) {}

void Block_Sapling::init() {
  if (world) world->toGrow.set(x, y, quorant::Dyn(true));
  registerFrameEvents();
}

}  // namespace varnel
