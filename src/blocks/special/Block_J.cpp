/*
 * The inventory moves to this page only from its closed frame, never from another page.
 */
#include "blocks/special/Block_J.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_J, "blocks.Block_J");

Block_J::Block_J() : Block(classInfo()) {}

void Block_J::useEvent() {
  if (access && access->inventoryFrame() == CLOSED) access->gotoInventoryFrame(J_PAGE);
}

}  // namespace varnel
