/*
 * Polls the base cell on even ticks and requests the arm's own removal once the expected id is
 * gone; an arm "spiston2" looks for "spiston1".
 */
#include "blocks/redstone/Block_PistonArm.hpp"

#include <cstdint>

#include "blocks/redstone/Block_PistonBase.hpp"
#include "blocks/redstone/RedstoneShared.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_PistonArm, "blocks.Block_PistonArm");

namespace piston_arm_detail {
// By facing 1 up, 2 right, 3 down, 4 left: where the base is from the arm.
constexpr int32_t DX[] = {0, -1, 0, 1};
constexpr int32_t DY[] = {-1, 0, 1, 0};
}  // namespace piston_arm_detail

Block_PistonArm::Block_PistonArm() : Block(classInfo()) {}

void Block_PistonArm::init() { pistonPartInit(*this, fgNoNumber); }

void Block_PistonArm::frameEvent() {
  using namespace piston_arm_detail;
  Block::frameEvent();
  if (!world || !access || !redstone_shared::evenTick(*this)) return;
  const quorant::Dyn facing = get_blockState().states1;
  if (!facing.isNumber()) return;
  const double f = facing.asFloat();
  // Compared before the cast, so 2.5 is refused rather than cut to 2, and side - 1 stays a valid
  // index from 0 to 3.
  if (f != 1 && f != 2 && f != 3 && f != 4) return;
  const auto side = static_cast<int32_t>(f);
  if (world->getFG(x + DX[side - 1], y + DY[side - 1]) == fgNoNumber + "1") return;
  // Keeps this object alive until the call returns, even if the removal releases it from its cell.
  quorant::Ref<Block> self(this);
  access->requestRemove(x, y, true, false, true);
}

}  // namespace varnel
