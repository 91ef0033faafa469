#include "blocks/redstone/Block_Redstone.hpp"

#include <algorithm>
#include <optional>

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/BlockState.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Redstone, "blocks.Block_Redstone");

namespace block_redstone_detail {

// The steps of an update; a side's steps are the same for both sides, at an offset.
enum Step : int32_t {
  START = 0,
  SIDE = 1,           // the first pass-on of a side, chosen by the ground there
  SIDE_ON_TOP = 2,    // a solid block beside: the cell on top of it
  SIDE_UNDER = 3,     // flat ground: the block under dust beside, or the cell below cleared
  SIDE_STEP_DOWN = 4, // the ground drops away: the block under the dust one step down
  SIDE_STEPS = 4,
  RIGHT = SIDE,
  LEFT_RESET = SIDE + SIDE_STEPS,
  LEFT = LEFT_RESET + 1,
  DRAW = LEFT + SIDE_STEPS,
};

}  // namespace block_redstone_detail

using namespace block_redstone_detail;
using redstone_shared::holdsDust;
using redstone_shared::walkThrough;

Block_Redstone::Block_Redstone() : Block(classInfo()) {}

void Block_Redstone::init() { redstone_shared::registerFrames(*this); }

void Block_Redstone::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  if (walkThrough(*world, x, y - 1)) {
    redstone_shared::breakBlock(*this);
    return;
  }
  if (redstone_shared::evenTick(*this)) updateSignal();
}

void Block_Redstone::updateSignal() {
  if (!world) return;
  SignalPass::run(*this, *this);
}

void Block_Redstone::ensureOwnEntry() {
  if (!SignalEntryView::isEntry(world->hasSignal.find(x, y))) world->hasSignal.set(x, y, SignalEntryView::make(0, 0));
}

int32_t Block_Redstone::signalStep(int32_t at, SignalPass& pass) {
  // A block object replaced while its update waited reads its world no more.
  if (!world) return SignalPass::DONE;
  if (at == START) {
    ensureOwnEntry();
    at = RIGHT;
  }
  if (at == LEFT_RESET) {
    // The right-hand side may have rewritten the own entry by waking a neighbour.
    ensureOwnEntry();
    at = LEFT;
  }
  if (at == DRAW) {
    if (renderer) {
      BlockState state = get_blockState();
      state.hasSignal = redstone_shared::ownEntry(*this);
      redstone_shared::redraw(*this, state);
    }
    return SignalPass::DONE;
  }
  const bool right = at < LEFT_RESET;
  const int32_t d = right ? 1 : -1;
  const int32_t base = right ? RIGHT : LEFT;
  const int32_t after = right ? LEFT_RESET : DRAW;
  const int32_t nx = x + d;
  switch (at - base + SIDE) {
    case SIDE: {
      // A signal travelling the other way is not sent back.
      const std::optional<double> own = SignalEntryView::direction(world->hasSignal.get(x, y));
      if (own == double(-d)) return after;
      if (!walkThrough(*world, nx, y)) {
        changeRedstone(d, 0, d, pass);
        return base + SIDE_ON_TOP - SIDE;
      }
      if (!walkThrough(*world, nx, y - 1)) {
        changeRedstone(d, 0, d, pass);
        return base + SIDE_UNDER - SIDE;
      }
      if (world->getFG(nx, y - 1) == "air") return after;
      changeRedstone(d, -1, d, pass);
      return base + SIDE_STEP_DOWN - SIDE;
    }
    case SIDE_ON_TOP:
      changeRedstone(d, 1, d, pass);
      return after;
    case SIDE_UNDER:
      if (holdsDust(*world, nx, y)) {
        changeRedstone(d, -1, d, pass);
      } else if (const quorant::Dyn* below = world->hasSignal.find(nx, y - 1)) {
        SignalEntryView::setStrength(*below, 0);
      }
      return after;
    case SIDE_STEP_DOWN:
      if (holdsDust(*world, nx, y - 1)) changeRedstone(d, -2, d, pass);
      return after;
  }
  return SignalPass::DONE;
}

void Block_Redstone::changeRedstone(int32_t dx, int32_t dy, int32_t dir, SignalPass& pass) {
  ensureOwnEntry();
  const double own = SignalEntryView::strength(world->hasSignal.get(x, y)).value_or(0);
  const double s = std::max(0.0, own - 1);
  const int32_t tx = x + dx;
  const int32_t ty = y + dy;
  const quorant::Dyn* target = world->hasSignal.find(tx, ty);
  if (SignalEntryView::isEntry(target)) {
    const std::optional<double> strength = SignalEntryView::strength(*target);
    if (strength == s) return;
    if (strength && *strength >= own - 1) {
      // Only a signal travelling the same way replaces an equal or stronger one: this is how a
      // wire loses its power after its source stops.
      if (SignalEntryView::direction(*target) != double(dir)) return;
    }
  }
  world->hasSignal.set(tx, ty, SignalEntryView::make(s, dir));
  if (Block* woken = world->getBlock(tx, ty)) pass.wake(*woken);
}

}  // namespace varnel
