/*
 * Chooses between the lit and unlit furnace picture; the drawing itself is left to the inherited
 * update.
 */
#include "renderers/blocks/Q_Furnace.hpp"

#include "renderers/StateValues.hpp"
#include "renderers/blocks/Q_RedstoneLamp.hpp"
#include "world/BlockState.hpp"
#include "world/FurnaceRecord.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Furnace, "renderers.blocks.Q_Furnace");

Q_Furnace::Q_Furnace() : Q_Base(classInfo()) {}

Q_Base& Q_Furnace::fromBlock(const BlockState& blockState) {
  // The tests below run in order: a record, then its timer key, then the value, so the timer is
  // read only where it exists. A timer of 0 gives "off", 1 gives "on".
  const FurnaceRecord record(blockState.toSmelt);
  // NaN (a timer that is not a number) is not above 0.
  const bool burning =
      record.isRecord() && record.hasFuelTimer() && state_values::numberValue(record.fuelTimerValue()) > 0;
  setTexture(blockState.type.value_or(""), false, burning ? "on" : "off");
  return *this;
}

Q_Base& Q_Furnace::fromItem(const quorant::Dyn& item) {
  Q_RedstoneLamp::offItem(*this, item);
  return *this;
}

}  // namespace varnel
