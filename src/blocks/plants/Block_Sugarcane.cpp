/*
 * Hands its own class info to Block_Bamboo's constructor and inherits bamboo's frame code.
 */
#include "blocks/plants/Block_Sugarcane.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Sugarcane, "blocks.Block_Sugarcane");

Block_Sugarcane::Block_Sugarcane() : Block_Bamboo(classInfo()) {}

}  // namespace varnel
