/*
 * Carries values between a block's snapshot, the world's maps, the inventory screen and the
 * block's renderer. World state is written to the snapshot before a redraw, and the vessel helpers
 * all go through one function that sets both drawing fields and then updates the renderer.
 */
#include "blocks/containers/ContainerBlocks.hpp"

#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "renderers/blocks/Q_Cauldron.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel::container_blocks {

std::string customName(const quorant::Dyn& state) { return ItemView::text(state); }

void keepOrMake(Block& block, CellMap World::*map, quorant::Dyn BlockState::*field,
                const std::function<quorant::Dyn()>& fresh) {
  // The snapshot alone decides: a field that is not null returns here, so `fresh` does not run and
  // the map is left as it is.
  if (!block.world || !(block.get_blockState().*field).isNull()) return;
  quorant::Dyn made = fresh();
  (block.world->*map).set(block.x, block.y, made);
  block.editBlockState().*field = made;
}

void openContainer(Block& block, int32_t frame, std::optional<std::string> InventoryFrameRequest::*which,
                   std::string key, bool named) {
  if (!block.access || block.access->inventoryFrame() != 1) return;
  InventoryFrameRequest open;
  open.frame = quorant::Dyn(frame);
  open.*which = std::move(key);
  open.craftCoords = BlockCell{block.x, block.y};
  if (named) open.newName = customName(block.get_blockState().states1);
  block.access->openInventoryFrame(open);
}

void redrawFromWorldState(Block& block) {
  if (!block.renderer || !block.world) return;
  // The redraw works from the snapshot, so the world's value has to be in it first.
  block.editBlockState().states1 = block.world->states.get(block.x, block.y);
  block.redrawFromSnapshot();
}

namespace {
// Null both before the first drawing and for a renderer of another type, which turns the calls
// below into no-ops.
Q_Cauldron* vessel(Block& block) { return block.renderer ? dynamic_cast<Q_Cauldron*>(block.renderer.get()) : nullptr; }
}  // namespace

void showContents(Block& block, double fill, bool exposed) {
  Q_Cauldron* q = vessel(block);
  if (!q) return;
  q->state = fill;
  q->exposed = exposed;
  q->update();
}

void setFill(Block& block, double fill) {
  if (Q_Cauldron* q = vessel(block)) showContents(block, fill, q->exposed);
}

void hideContents(Block& block) {
  if (Q_Cauldron* q = vessel(block)) showContents(block, q->state, false);
}

}  // namespace varnel::container_blocks
