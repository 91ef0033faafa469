/*
 * Runs the shared liquid step when its timer is due and renews the light on each frame the cell
 * survives.
 */
#include "blocks/fluids/Block_Acid.hpp"

#include "blocks/fluids/LiquidFlow.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Acid, "blocks.Block_Acid");

Block_Acid::Block_Acid() : Block(classInfo()) {}

void Block_Acid::init() {
  LiquidFlow::init(*this, thisTick);
  inter();
  light_.keep(*this);
}

void Block_Acid::inter() { thisTick = 1; }

bool Block_Acid::ifWater() { return LiquidFlow::step(*this, LiquidFlow::ACID); }

void Block_Acid::frameEvent() {
  // Keeps the object alive if the flow step takes it out of its cell.
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world) return;
  LiquidFlow::ensurePair(*this);
  if (LiquidFlow::due(thisTick) && !ifWater()) return;
  light_.keep(*this);
}

}  // namespace varnel
