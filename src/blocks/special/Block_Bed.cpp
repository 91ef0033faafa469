#include "blocks/special/Block_Bed.hpp"

#include "app/Game.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Bed, "blocks.Block_Bed");

Block_Bed::Block_Bed() : Block(classInfo()) {}

void Block_Bed::useEvent() {
  if (!game) return;
  // The explosion outside the overworld replaces this object in its cell: it stays alive until
  // the call returns, and nothing of it is read after.
  quorant::Ref<Block> self(this);
  game->useBed(x, y);
}

}  // namespace varnel
