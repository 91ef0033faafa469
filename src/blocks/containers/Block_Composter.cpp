/*
 * Keeps the stored level and the drawn fill in step, while the composter rules decide what a use
 * does. useEvent hands over to them, and updateState copies the level they work on into the block
 * and its fill.
 */
#include "blocks/containers/Block_Composter.hpp"

#include "blocks/ComposterRules.hpp"
#include "blocks/containers/ContainerBlocks.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Composter, "blocks.Block_Composter");

namespace composter_detail {
constexpr double FULL = 5;
}  // namespace composter_detail

Block_Composter::Block_Composter() : Block(classInfo()) {}

// Level 0 gives 0.125, level 2 gives 0.475 and level 5 gives 1.
double Block_Composter::fillOf(double level) { return level / composter_detail::FULL * 0.875 + 0.125; }

void Block_Composter::mouseOverEvent() {
  if (!world) return;
  const quorant::Dyn* level = world->states.find(x, y);
  container_blocks::showContents(*this, level ? fillOf(level->asFloat()) : 0, true);
}

void Block_Composter::mouseOutEvent() { container_blocks::hideContents(*this); }

void Block_Composter::useEvent() {
  if (!access || !world) return;
  // The first use stores level 0 in both places before the rules run.
  if (!world->states.has(x, y)) {
    world->states.set(x, y, quorant::Dyn(0));
    editBlockState().states1 = quorant::Dyn(0);
  }
  composter_rules::useComposter(*access, x, y);
  access->updateSelectedInventoryItemStuff(true);
}

void Block_Composter::updateState() {
  if (!world) return;
  const quorant::Dyn level = world->states.get(x, y);
  editBlockState().states1 = level;
  // Without an entry the fill is 0, below the 0.125 of level 0.
  container_blocks::setFill(*this, level.isNull() ? 0 : fillOf(level.asFloat()));
}

}  // namespace varnel
