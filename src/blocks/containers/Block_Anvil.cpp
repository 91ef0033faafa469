/*
 * Puts a damage check in front of the falling block's frame step, so a broken anvil is removed
 * instead of falling further.
 */
#include "blocks/containers/Block_Anvil.hpp"

#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Anvil, "blocks.Block_Anvil");

namespace anvil_detail {
constexpr double MOST_DAMAGE = 3;
}  // namespace anvil_detail

Block_Anvil::Block_Anvil() : Block_Sand(classInfo()) {}

void Block_Anvil::frameEvent() {
  // The damage as it was when the object was made.
  const quorant::Dyn& damage = get_blockState().states1;
  // Damage 3 still stands and 4 breaks. A state that is not a number counts as undamaged.
  if (damage.isNumber() && damage.asFloat() > anvil_detail::MOST_DAMAGE) {
    if (!access) return;
    quorant::Ref<Block> self(this);
    access->closeAnvilScreen();
    access->requestRemove(x, y, true, false, true);
    return;
  }
  Block_Sand::frameEvent();
}

void Block_Anvil::useEvent() {
  if (access) access->openAnvilScreen(x, y);
}

}  // namespace varnel
