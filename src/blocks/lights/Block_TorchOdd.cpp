/*
 * Puts a DARK light at the cell's centre on init and leaves the support test to Block_Torch, as
 * the last step of each frame.
 */
#include "blocks/lights/Block_TorchOdd.hpp"

#include "blocks/lights/Block_Torch.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_TorchOdd, "blocks.Block_TorchOdd");

Block_TorchOdd::Block_TorchOdd() : Block(classInfo()) {}

void Block_TorchOdd::init() {
  registerFrameEvents();
  if (access) access->addLight(get_blockID(), LightType::DARK, x + 0.5, y + 0.5);
}

void Block_TorchOdd::frameEvent() {
  Block::frameEvent();
  firstRun = false;
  Block_Torch::breaksWithoutSupport(*this);
}

}  // namespace varnel
