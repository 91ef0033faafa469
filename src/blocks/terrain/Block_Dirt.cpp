/*
 * A frame handler tests the light at random moments and writes the result to the world's states
 * and the block's snapshot, then redraws. The last written state is remembered, so an unchanged
 * result costs no write or redraw. A cell with no stored state asks for its first test at once.
 */
#include "blocks/terrain/Block_Dirt.hpp"

#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Dirt, "blocks.Block_Dirt");

namespace dirt_detail {
constexpr int32_t GRASS = 1;
constexpr int32_t BARE = 2;
}  // namespace dirt_detail

Block_Dirt::Block_Dirt() : Block(classInfo()) {}

void Block_Dirt::init() {
  registerFrameEvents();
  if (!world) return;
  const quorant::Dyn* state = world->states.find(x, y);
  if (state && !state->isNull()) {
    // A stored value that is not a number becomes 0, which matches neither state, so the next test
    // writes a proper one.
    lastGoto = state->isNumber() ? state->asInt() : 0;
  } else {
    now = true;
  }
}

bool Block_Dirt::sunCanShineThrough(int32_t cellX, int32_t cellY) const {
  const std::string& id = world->getFG(cellX, cellY);
  return BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK_HIT) || id == "b";
}

bool Block_Dirt::ifAbove(int32_t cellX, int32_t cellY) const {
  for (int32_t i = 1; i <= 5; ++i)
    if (!sunCanShineThrough(cellX, cellY + i)) return false;
  return true;
}

void Block_Dirt::updateRenderer() {
  if (!world) return;
  editBlockState().states1 = world->states.get(x, y);
  redrawFromSnapshot();
}

void Block_Dirt::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  // The draw is made every frame, also when `now` asks for the test anyway.
  const double fps = FrameRate::get();
  // At 25 frames a second this is one chance in 1000, at 50 one in 2000: about every 40 seconds
  // either way.
  const bool drawn = static_cast<int32_t>(quorant::Random::uniform() * 1000 * fps / 25) == 1;
  if (!drawn && !now) return;
  now = false;
  const bool lit = ifAbove(x, y);
  if (!renderer) return;
  const int32_t g = lit ? dirt_detail::GRASS : dirt_detail::BARE;
  if (g == lastGoto) return;
  lastGoto = g;
  editBlockState().states1 = quorant::Dyn(g);
  world->states.set(x, y, quorant::Dyn(g));
  redrawFromSnapshot();
}

}  // namespace varnel
