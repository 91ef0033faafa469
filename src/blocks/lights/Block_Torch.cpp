#include "blocks/lights/Block_Torch.hpp"

#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Torch, "blocks.Block_Torch");

Block_Torch::Block_Torch() : Block(classInfo()) {}

void Block_Torch::init() {
  registerFrameEvents();
  if (access) access->addLight(get_blockID(), LightType::TORCH, x + 0.5, y + 0.5);
}

BlockCell Block_Torch::supportCell(int32_t x, int32_t y, const quorant::Dyn& side) {
  switch (side.isNull() ? 1 : state_values::integerValue(side)) {
    case 2:
      return {x - 1, y};
    case 3:
      return {x + 1, y};
    default:
      return {x, y - 1};
  }
}

bool Block_Torch::breaksWithoutSupport(Block& torch) {
  if (!torch.access) return false;
  const BlockCell s = supportCell(torch.x, torch.y, torch.get_blockState().states1);
  const std::string& below = torch.access->getFG(s.x, s.y);
  if (!BlockTraits::isTrue(below, BlockProp::WALK_THROUGH_BLOCK) && !BlockTraits::isTrue(below, BlockProp::LIQUID))
    return false;
  quorant::Ref<Block> held(&torch);  // the break replaces it in its cell
  torch.access->mineBlock(torch.x, torch.y, true);
  return true;
}

void Block_Torch::frameEvent() {
  Block::frameEvent();
  if (!access) return;
  // A puff once per two seconds on average, a sixth of a block over the centre.
  if (quorant::Random::uniform() < FrameRate::oncePer(50))
    access->addParticles("smoke", 1, 0, x + 0.5, -(y + 0.5) - 1.0 / 6, false, quorant::Dyn());
  // Asked for every frame: the particles keep one tip per torch.
  if (get_fg() == "th") access->addParticles("torchtip", 1, 0, x + 0.5, -(y + 0.5) - 1.0 / 15, false, quorant::Dyn());
  firstRun = false;
  breaksWithoutSupport(*this);
}

}  // namespace varnel
