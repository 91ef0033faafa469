/*
 * The floor is tested every frame, without waiting for a neighbour's change. The reference to
 * itself keeps the object alive while its own removal runs.
 */
#include "blocks/terrain/Block_Snow.hpp"

#include "blockdata/BlockTraits.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Snow, "blocks.Block_Snow");

Block_Snow::Block_Snow() : Block(classInfo()) {}

void Block_Snow::init() { registerFrameEvents(); }

void Block_Snow::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  const std::string& below = world->getFG(x, y - 1);
  if (BlockTraits::isTrue(below, BlockProp::WALK_THROUGH_BLOCK) || below == "lp")
    access->requestRemove(x, y, false, false, true);
}

}  // namespace varnel
