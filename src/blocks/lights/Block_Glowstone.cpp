/*
 * Adds one block light at the cell's centre on set-up, provided the block has its access.
 */
#include "blocks/lights/Block_Glowstone.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Glowstone, "blocks.Block_Glowstone");

Block_Glowstone::Block_Glowstone() : Block(classInfo()) {}

void Block_Glowstone::init() {
  if (access) access->addLight(get_blockID(), LightType::BLOCK, x + 0.5, y + 0.5);
}

}  // namespace varnel
