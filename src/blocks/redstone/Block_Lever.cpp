#include "blocks/redstone/Block_Lever.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "blocks/redstone/SwitchRules.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Lever, "blocks.Block_Lever");

Block_Lever::Block_Lever() : Block(classInfo()) {}

void Block_Lever::init() {
  redstone_shared::registerFrames(*this);
  state1 = switch_rules::savedState(*this, state1);
}

void Block_Lever::frameEvent() { redstone_shared::attachedFrameEvent(*this); }

void Block_Lever::useEvent() {
  // The lever clicks "on" when it goes off and "off" when it goes on.
  if (state1 == 1) {
    state1 = 0;
    redstone_shared::playSound(*this, "on");
  } else {
    state1 = 1;
    redstone_shared::playSound(*this, "off");
  }
}

void Block_Lever::updateSignal() {
  if (!world) return;
  if (state1 != lastLeverState && renderer) {
    BlockState state = get_blockState();
    state.states2 = quorant::Dyn(state1);
    redstone_shared::redraw(*this, state);
  }
  lastLeverState = state1;
  switch_rules::saveState(*this, state1);
  if (!switch_rules::keepsSupport(*this)) return;
  // Every even tick: an off lever clears its cells whoever wrote them.
  switch_rules::power(*this, state1 == 1);
}

}  // namespace varnel
