/*
 * Runs a press as a countdown: useEvent powers the cells and sets the count, and updateSignal
 * lowers, saves and finally releases it.
 */
#include "blocks/redstone/Block_Button.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "blocks/redstone/SwitchRules.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Button, "blocks.Block_Button");

Block_Button::Block_Button() : Block(classInfo()) {}

void Block_Button::init() {
  redstone_shared::registerFrames(*this);
  timer = switch_rules::savedState(*this, timer);
}

void Block_Button::frameEvent() { redstone_shared::attachedFrameEvent(*this); }

void Block_Button::useEvent() {
  if (!world) return;
  timer = 10;
  switch_rules::power(*this, true);
  redstone_shared::playSound(*this, "on");
}

void Block_Button::updateSignal() {
  if (!world) return;
  bool pressed;
  if (timer < 1) {
    // The released look is drawn one update after the release, because the update that reaches 0
    // still counts as pressed.
    if (lastTimerState && renderer) {
      BlockState state = get_blockState();
      state.states2 = quorant::Dyn(timer);
      redstone_shared::redraw(*this, state);
    }
    pressed = false;
  } else {
    --timer;
    if (!lastTimerState && renderer) {
      BlockState state = get_blockState();
      state.states2 = quorant::Dyn(timer);
      redstone_shared::redraw(*this, state);
    }
    pressed = true;
  }
  lastTimerState = pressed;
  switch_rules::saveState(*this, timer);
  if (!switch_rules::keepsSupport(*this)) return;
  // A count of 1 drops to 0 above and releases in this same call, so a press of 10 lasts ten
  // updates. Setting -1 keeps the next update from releasing again.
  if (timer != 0) return;
  // The release: the entries of the press stayed untouched while the count ran.
  timer = -1;
  switch_rules::power(*this, false);
  redstone_shared::playSound(*this, "off");
}

}  // namespace varnel
