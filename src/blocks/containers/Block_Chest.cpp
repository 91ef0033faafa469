/*
 * Gives the position a list of empty slots if it has none, so a chest object made again over
 * stored items keeps them, and opens the chest frame for this block.
 */
#include "blocks/containers/Block_Chest.hpp"

#include "blocks/containers/ContainerBlocks.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Chest, "blocks.Block_Chest");

Block_Chest::Block_Chest() : Block(classInfo()) {}

void Block_Chest::init() {
  container_blocks::keepOrMake(*this, &World::chests, &BlockState::chests, [] { return ItemView::emptyItems(SLOTS); });
}

void Block_Chest::useEvent() {
  container_blocks::openContainer(*this, FRAME, &InventoryFrameRequest::chest, get_blockID(), true);
}

}  // namespace varnel
