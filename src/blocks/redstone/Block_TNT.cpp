#include "blocks/redstone/Block_TNT.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_TNT, "blocks.Block_TNT");

Block_TNT::Block_TNT() : Block(classInfo()) {}

void Block_TNT::init() { redstone_shared::registerFrames(*this); }

void Block_TNT::frameEvent() {
  Block::frameEvent();
  if (world && world->getSignal(x, y) >= 1) explode();
}

void Block_TNT::explode() {
  if (!world || !access) return;
  quorant::Ref<Block> held(this);
  const int32_t cellX = x;
  const int32_t cellY = y;
  // The counter goes under the number of the record that igniteTNT is about to make, so that the
  // lit TNT starts its fuse from the explosion's value.
  if (setPlayingTNT != -1)
    world->litTNTFuses.set(FallingBlockRecord::playingTNTKey(world->fallingBlockNum + 1), quorant::Dyn(setPlayingTNT));
  access->igniteTNT(cellX, cellY);
}

}  // namespace varnel
