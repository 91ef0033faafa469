/*
 * Ties a switch's stored state and signal pattern to the way it is mounted. The mount is looked up
 * anew on each call, so support and pattern follow the world as it stands.
 */
#include "blocks/redstone/SwitchRules.hpp"

#include "blocks/Block.hpp"
#include "blocks/redstone/RedstoneShared.hpp"
#include "renderers/StateValues.hpp"
#include "world/SignalPatterns.hpp"
#include "world/World.hpp"

namespace varnel::switch_rules {

int32_t savedState(const Block& block, int32_t fallback) {
  if (!block.world || !block.world->states2.has(block.x, block.y)) return fallback;
  return state_values::integerValue(block.world->states2.get(block.x, block.y));
}

// Unlike savedState, this and the functions below use the world unchecked, so the caller must make
// sure the block has one.
void saveState(Block& block, int32_t value) { block.world->states2.set(block.x, block.y, quorant::Dyn(value)); }

bool keepsSupport(Block& block) {
  World& world = *block.world;
  const int32_t mount = signal_patterns::mountOf(world, block.x, block.y);
  const signal_patterns::Support support = signal_patterns::supportOf(mount, block.x, block.y);
  // Only a standing device writes its mount back: one on a wall keeps its 2 or 3.
  if (mount != 2 && mount != 3) world.states.set(block.x, block.y, quorant::Dyn(1));
  if (!redstone_shared::walkThrough(world, support.x, support.y)) return true;
  redstone_shared::breakBlock(block);
  // The block's object has been replaced by now, so a caller that gets false must stop using it.
  return false;
}

void power(Block& block, bool on) {
  World& world = *block.world;
  // Switching off reaches the cells that switching on wrote only while the mount is unchanged in
  // between.
  const signal_patterns::Pattern pattern =
      signal_patterns::switchPattern(signal_patterns::mountOf(world, block.x, block.y));
  if (on)
    signal_patterns::write(world, block.x, block.y, pattern);
  else
    signal_patterns::withdraw(world, block.x, block.y, pattern, false);
}

}  // namespace varnel::switch_rules
