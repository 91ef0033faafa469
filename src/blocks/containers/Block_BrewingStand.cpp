/*
 * Ties the stand to the record kept for its position: init makes sure there is one, updateEvent
 * redraws from the world's state, and useEvent opens the frame for this block. No brewing is done
 * here.
 */
#include "blocks/containers/Block_BrewingStand.hpp"

#include "blocks/containers/ContainerBlocks.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_BrewingStand, "blocks.Block_BrewingStand");

Block_BrewingStand::Block_BrewingStand() : Block(classInfo()) {}

// A record that exists (a loaded world, a block moved with its snapshot) keeps its timers.
void Block_BrewingStand::init() {
  // The function builds a blank record, with empty items, both numbers at zero and every bottle
  // slot empty.
  container_blocks::keepOrMake(*this, &World::toBrew, &BlockState::toBrew, [] {
    return BrewingStandRecord::make(ItemView::emptyItem(), ItemView::emptyItem(), quorant::Dyn(0), quorant::Dyn(0),
                                    ItemView::emptyItems(BrewingStandRecord::BOTTLES));
  });
}

void Block_BrewingStand::updateEvent() { container_blocks::redrawFromWorldState(*this); }

void Block_BrewingStand::useEvent() {
  container_blocks::openContainer(*this, FRAME, &InventoryFrameRequest::brewer, get_blockID(), true);
}

}  // namespace varnel
