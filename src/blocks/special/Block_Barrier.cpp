/*
 * Compares the selected inventory item with the barrier's own type each frame and updates the
 * renderer only when the answer changes.
 */
#include "blocks/special/Block_Barrier.hpp"

#include "renderers/blocks/Q_Barrier.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Barrier, "blocks.Block_Barrier");

Block_Barrier::Block_Barrier() : Block(classInfo()) {}

void Block_Barrier::init() { registerFrameEvents(); }

void Block_Barrier::frameEvent() {
  Block::frameEvent();
  auto* drawn = dynamic_cast<Q_Barrier*>(renderer.get());
  // Leaving before visible is touched lets a renderer that appears later still receive the change.
  if (!drawn || !world) return;
  const bool shown = world->get_selectedInventoryItemType() == "b";
  if (shown == visible) return;
  visible = shown;
  drawn->visible = shown;
  drawn->update();
}

}  // namespace varnel
