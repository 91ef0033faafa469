#include "blocks/building/Block_Sign.hpp"

#include "items/ItemView.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Sign, "blocks.Block_Sign");

Block_Sign::Block_Sign() : Block(classInfo()) {}

void Block_Sign::init() { registerFrameEvents(); }

// Called every frame the pointer rests on it, which keeps the overlay up and fading in.
void Block_Sign::frameEvent() {
  Block::frameEvent();
  if (!overSign || !access || !world || access->inventoryFrame() != 1) return;
  access->showSign(ItemView::text(world->signs.get(x, y)));
}

// A sign someone pointed at has a text, if only the empty one.
void Block_Sign::mouseOverEvent() {
  overSign = true;
  if (world && !world->signs.has(x, y)) world->signs.set(x, y, quorant::Dyn(""));
}

void Block_Sign::mouseOutEvent() { overSign = false; }

void Block_Sign::useEvent() {
  if (!access) return;
  InventoryFrameRequest open;
  open.frame = quorant::Dyn("sign");
  open.sign = get_blockID();
  access->openInventoryFrame(open);
}

}  // namespace varnel
