/*
 * Picks the lit or unlit picture from the strength in the position's signal entry, and the unlit
 * one for an item, leaving the quads to the base. offItem is static and takes the renderer, so it
 * depends on no lamp object.
 */
#include "renderers/blocks/Q_RedstoneLamp.hpp"

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_RedstoneLamp, "renderers.blocks.Q_RedstoneLamp");

Q_RedstoneLamp::Q_RedstoneLamp() : Q_Base(classInfo()) {}

Q_Base& Q_RedstoneLamp::fromBlock(const BlockState& blockState) {
  // The entry is [strength, direction]; a strength that is not a number reads as none.
  const quorant::Dyn strength = blockState.hasSignal.get(0);
  const double level = state_values::numberValue(strength);
  // NaN alone fails level == level; without that test it would pass level != 0 and light the lamp.
  const bool lit = !blockState.hasSignal.isNull() && level == level && level != 0;
  setTexture(blockState.type.value_or(""), false, lit ? "on" : "off");
  return *this;
}

Q_Base& Q_RedstoneLamp::fromItem(const quorant::Dyn& item) {
  offItem(*this, item);
  return *this;
}

void Q_RedstoneLamp::offItem(Q_Base& renderer, const quorant::Dyn& item) {
  renderer.setTexture(ItemView(item).type(), true, "off");
}

}  // namespace varnel
