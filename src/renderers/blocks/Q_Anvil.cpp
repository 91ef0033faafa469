#include "renderers/blocks/Q_Anvil.hpp"

#include <algorithm>
#include <cmath>

#include "items/ItemView.hpp"
#include "quorant/Text.hpp"
#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Anvil, "renderers.blocks.Q_Anvil");

Q_Anvil::Q_Anvil() : Q_Base(classInfo()) {}

std::string Q_Anvil::wearPicture(const quorant::Dyn& value) {
  // Kept a double throughout: a crafted state of -1e300 becomes a number's text (which names no
  // picture), never a whole-number conversion out of range. A value that is no number gives NaN.
  const double wear = state_values::numberValue(value) - 1;
  return quorant::cat(std::isnan(wear) ? wear : std::min(wear, 2.0));
}

Q_Base& Q_Anvil::fromBlock(const BlockState& blockState) {
  variation = blockState.states1.isNull() ? "0" : wearPicture(blockState.states1);
  setTexture(blockState.type.value_or(""), false, variation);
  return *this;
}

Q_Base& Q_Anvil::fromItem(const quorant::Dyn& item) {
  const quorant::Dyn extras = state_values::extrasRecord(item);
  if (!extras.isNull()) variation = extras.has(ItemExtra::DAMAGE) ? wearPicture(extras.get(ItemExtra::DAMAGE)) : "0";
  setTexture(ItemView(item).type(), true, variation);
  return *this;
}

}  // namespace varnel
