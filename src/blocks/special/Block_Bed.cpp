#include "blocks/special/Block_Bed.hpp"

#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Bed, "blocks.Block_Bed");

Block_Bed::Block_Bed() : Block(classInfo()) {}

void Block_Bed::useEvent() {
  if (!access) return;
  // The explosion outside the overworld replaces this object in its cell: it stays alive until
  // the call returns, and nothing of it is read after.
  quorant::Ref<Block> self(this);
  access->useBed(x, y);
}

}  // namespace varnel
