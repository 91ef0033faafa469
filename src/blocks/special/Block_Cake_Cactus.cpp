/*
 * The bite feeds first, then hurts and adds the effect; with no access object nothing happens at
 * all.
 */
#include "blocks/special/Block_Cake_Cactus.hpp"

#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Cake_Cactus, "blocks.Block_Cake_Cactus");

Block_Cake_Cactus::Block_Cake_Cactus() : Block_Cake(classInfo()) {}

void Block_Cake_Cactus::eat() {
  if (!access) return;
  feed();
  access->ouch(1, 2, "cactus");
  access->addEffect("regeneration", 4, 1, false, false, 1);
}

}  // namespace varnel
