/*
 * Writes the rail's power pair and the signal of four cells from `cartHere`, then passes the power
 * down the track and redraws last, so that the renderer gets the state the pass left.
 */
#include "blocks/rails/Block_RailDetector.hpp"

#include <array>
#include <utility>

#include "blocks/rails/RailStateView.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_RailDetector, "blocks.Block_RailDetector");

Block_RailDetector::Block_RailDetector() : Block_Rail(classInfo()) {}

void Block_RailDetector::updateState() {
  if (!world) return;
  quorant::Ref<Block> self(this);
  World& w = *world;
  const quorant::Dyn state = ownState(quorant::Dyn(1));
  const RailStateView rail(state);
  // Read this before setPair, which may overwrite the pair in place. Power passed on from a source
  // of 16 arrives as 15, so a rail merely carrying it removes no signal entries.
  const bool wasSource = rail.powerValue() == double(RailStateView::SOURCE);
  if (cartHere) {
    rail.setPair(RailStateView::SOURCE, 0);
  } else {
    rail.setPair(0, 0);
  }
  // The own cell, right, left and below.
  const std::array<std::pair<int32_t, int32_t>, 4> cells = {{{x, y}, {x + 1, y}, {x - 1, y}, {x, y - 1}}};
  if (cartHere) {
    for (const auto& [cx, cy] : cells) w.hasSignal.set(cx, cy, SignalEntryView::make(SignalEntryView::FULL, 0));
  } else if (wasSource) {
    // Whoever wrote them: a lever beside the rail loses its entries too.
    for (const auto& [cx, cy] : cells) w.hasSignal.remove(cx, cy);
  }
  updateSignal();
  Block_Rail::updateState();
  cartHere = false;
}

}  // namespace varnel
