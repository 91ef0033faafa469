/*
 * Repeats Block_Crop's planting and stage steps but calls Block::frameEvent directly, since
 * Block_Crop's own frame would mine a crop that does not stand on farmland.
 */
#include "blocks/plants/Block_Crop_Netherwart.hpp"

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Crop_Netherwart, "blocks.Block_Crop_Netherwart");

Block_Crop_Netherwart::Block_Crop_Netherwart() : Block_Crop(classInfo()) {}

void Block_Crop_Netherwart::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  plantIfFresh(*this);
  showStage(*this, lastWheat);
  static const BlockIds::Index soulSand = BlockIds::intern("ssd").value_or(BlockIds::AIR);
  if (world && access && world->getFGIndex(x, y - 1) != soulSand) access->mineBlock(x, y, true);
}

}  // namespace varnel
