/*
 * Tests the block's placement rule again on each frame step and requests its removal when the rule
 * fails.
 */
#include "blocks/building/Block_Attached.hpp"

#include "world/PlaceOnRules.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Attached, "blocks.Block_Attached");

Block_Attached::Block_Attached() : Block(classInfo()) {}

void Block_Attached::init() { registerFrameEvents(); }

void Block_Attached::frameEvent() {
  // Keeps this object alive until the method returns, even if the removal drops it from its cell.
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!access) return;
  if (place_on_rules::matchBlockDataPlaceOn(*access, x, y, getBlockData("placeOn"))) return;
  access->requestRemove(x, y, true, false, true);
}

}  // namespace varnel
