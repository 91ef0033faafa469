#include "blocks/containers/Block_Furnace.hpp"

#include "blocks/containers/ContainerBlocks.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Furnace, "blocks.Block_Furnace");

Block_Furnace::Block_Furnace() : Block(classInfo()) {}

// A record that exists (a loaded world, a block moved with its snapshot) keeps its timers.
void Block_Furnace::init() {
  container_blocks::keepOrMake(*this, &World::toSmelt, &BlockState::toSmelt, [] {
    return FurnaceRecord::make(ItemView::emptyItem(), ItemView::emptyItem(), quorant::Dyn(0), quorant::Dyn(0),
                               quorant::Dyn(0), ItemView::emptyItem());
  });
}

void Block_Furnace::updateEvent() { container_blocks::redrawFromWorldState(*this); }

void Block_Furnace::useEvent() {
  container_blocks::openContainer(*this, FRAME, &InventoryFrameRequest::smelter, get_blockID(), true);
}

}  // namespace varnel
