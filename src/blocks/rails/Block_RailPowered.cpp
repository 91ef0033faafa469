/*
 * Turns the signal in the rail's own cell into a source pair, or takes that pair back, then passes
 * the power on before redrawing.
 */
#include "blocks/rails/Block_RailPowered.hpp"

#include "blocks/rails/RailStateView.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_RailPowered, "blocks.Block_RailPowered");

Block_RailPowered::Block_RailPowered() : Block_Rail(classInfo()) {}

void Block_RailPowered::updateState() {
  if (!world) return;
  quorant::Ref<Block> self(this);
  const quorant::Dyn* entry = world->hasSignal.find(x, y);
  const std::optional<double> strength = entry ? SignalEntryView::strength(*entry) : std::nullopt;
  const quorant::Dyn state = ownState(quorant::Dyn(1));
  const RailStateView rail(state);
  if (strength && *strength >= 1) {
    rail.setPair(RailStateView::SOURCE, 0);
  } else if (rail.powerValue() == double(RailStateView::SOURCE)) {
    // Only exactly 16 is cleared: power from a neighbouring source arrives as 15 and stays.
    rail.setPair(0, 0);
  }
  updateSignal();
  Block_Rail::updateState();
}

}  // namespace varnel
