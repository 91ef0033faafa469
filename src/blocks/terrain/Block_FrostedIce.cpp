/*
 * Melting is timed by the world tick instead of a counter in the block, which keeps separate cells
 * in step. On a melt tick a lit cell may raise the stage in its state record and show it through
 * the renderer. The frame handler then reads the record back and turns the cell to water at the
 * last stage.
 */
#include "blocks/terrain/Block_FrostedIce.hpp"

#include <algorithm>
#include <cmath>

#include "blocks/fluids/LiquidLevels.hpp"
#include "quorant/Random.hpp"
#include "renderers/blocks/Q_FrostedIce.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_FrostedIce, "blocks.Block_FrostedIce");

namespace block_frosted_ice_detail {

constexpr double MELT_PERIOD = 20;  // twenty-fifths of a second between melt steps
constexpr double CROWDED_CHANCE = 1.0 / 3;

}  // namespace block_frosted_ice_detail

Block_FrostedIce::Block_FrostedIce() : Block(classInfo()) {}

void Block_FrostedIce::init() {
  registerFrameEvents();
  // A stage that is already stored, as from a save, is kept.
  if (world && !world->states.has(x, y)) world->states.set(x, y, quorant::Dyn(0));
}

int32_t Block_FrostedIce::stage() const {
  const quorant::Dyn* value = world->states.find(x, y);
  if (!value || !(value->isInt() || value->isFloat())) return 0;
  const double d = value->asFloat();
  if (!std::isfinite(d)) return 0;
  // Clamped before the cast, so a huge number cannot overflow it: 2.7 gives 2, -1 gives 0 and 9
  // gives 5.
  return static_cast<int32_t>(std::clamp(std::floor(d), 0.0, static_cast<double>(LAST_STAGE)));
}

void Block_FrostedIce::frameEvent() {
  using namespace block_frosted_ice_detail;
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world) return;
  World& w = *world;
  // The whole frame rate, as the other periods take it; the remainder itself is real.
  const double period = static_cast<double>(FrameRate::whole(FrameRate::get())) * MELT_PERIOD / 25;
  // At 25 frames a second the period is 20, so the melt ticks are 1, 21, 41 and so on.
  if (std::fmod(static_cast<double>(w.tick), period) == 1 && !world_queries::ifDark(w, x, y)) melt();
  // Tested outside the melt tick, so a cell loaded at stage 5 turns to water on its next frame,
  // even in the dark.
  if (stage() <= 4) return;
  w.states.remove(x, y);
  LiquidLevels::store(w, x, y, LiquidLevels::SOURCE);
  w.setFG(x, y, "wr");
}

void Block_FrostedIce::melt() {
  using namespace block_frosted_ice_detail;
  World& w = *world;
  int32_t frosted = 0;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && w.getFGIndex(x + dx, y + dy) == fgId) ++frosted;
  // With two or more of the eight neighbours frosted, only one melt tick in three counts.
  if (frosted >= 2 && !(quorant::Random::uniform() < CROWDED_CHANCE)) return;
  const int32_t next = std::min(stage() + 1, LAST_STAGE);
  w.states.set(x, y, quorant::Dyn(next));
  if (auto* ice = renderer ? dynamic_cast<Q_FrostedIce*>(renderer.get()) : nullptr; ice && ice->state != next) {
    ice->state = next;
    ice->update();
  }
}

}  // namespace varnel
