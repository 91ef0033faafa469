/*
 * Shares one slot list between all ender chests by storing it under the player's id instead of a
 * position; using one opens the ordinary chest frame under a fixed name.
 */
#include "blocks/containers/Block_Chest_Ender.hpp"

#include "blocks/containers/Block_Chest.hpp"
#include "blocks/containers/ContainerBlocks.hpp"
#include "items/ItemView.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Chest_Ender, "blocks.Block_Chest_Ender");

Block_Chest_Ender::Block_Chest_Ender() : Block(classInfo()) {}

void Block_Chest_Ender::init() {
  if (!world) return;
  if (!world->enderChests.isKeyed()) world->enderChests = quorant::Dyn::map();
  // A list already there is kept, or placing a second ender chest would empty the first.
  if (world->enderChests.get(MobRecord::PLAYER_ID).isArray()) return;
  world->enderChests.set(MobRecord::PLAYER_ID, ItemView::emptyItems(Block_Chest::SLOTS));
}

// The frame titles the ender list itself: the name is left as it is.
void Block_Chest_Ender::useEvent() {
  container_blocks::openContainer(*this, Block_Chest::FRAME, &InventoryFrameRequest::chest, std::string(ENDER), false);
}

}  // namespace varnel
