/*
 * Runs a cactus one cell at a time: on a frame the object may grow a block above itself, redraws
 * when it gains or loses the top of its column, and last tests its own footing. Since each object
 * judges only its own cell, a column that loses its foot goes upward block by block. Removal and
 * drop are left to Block_Bamboo::dropAndRemove.
 */
#include "blocks/plants/Block_Cactus.hpp"

#include "blockdata/BlockTraits.hpp"
#include "blocks/plants/Block_Bamboo.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Cactus, "blocks.Block_Cactus");

namespace cactus_detail {

BlockIds::Index cactusId() {
  static const BlockIds::Index id = BlockIds::intern("ct").value_or(BlockIds::AIR);
  return id;
}
BlockIds::Index sandId() {
  static const BlockIds::Index id = BlockIds::intern("sd").value_or(BlockIds::AIR);
  return id;
}
// Air, plants and other see-through blocks; not solid blocks, nor ids without the property.
bool seeThrough(const World& w, int32_t x, int32_t y) {
  return BlockTraits::isTrue(w.getFG(x, y), BlockProp::WATER_WALK_THROUGH_BLOCK);
}

}  // namespace cactus_detail

Block_Cactus::Block_Cactus() : Block(classInfo()) {}

void Block_Cactus::init() {
  registerFrameEvents();
  if (!world) return;
  lastState = world->getFGIndex(x, y + 1) != cactus_detail::cactusId();
  if (get_blockState().firstTimes.truthy()) {
    firstTimes = true;
    editBlockState().firstTimes = quorant::Dyn(false);
    // The mark is cleared in the snapshot and in the world's map, so for the coming frame only the
    // field carries it.
    world->firstTimes.set(x, y, quorant::Dyn(false));
  }
}

void Block_Cactus::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world) return;
  World& w = *world;
  // Once per 2500 twenty-fifths of a second on average. Only the cell two below is looked at,
  // which caps a column at three.
  const double fps = FrameRate::get();
  // At 50 frames a second the chance is 1 / 5000 a frame, about 100 seconds at any rate. The new
  // cell's sides are tested as well, or the block grown there would fail its own footing test.
  if (quorant::Random::uniform() < 1 / (fps * 2500 / 25) && w.getFGIndex(x, y + 1) == BlockIds::AIR &&
      w.getFGIndex(x, y - 2) != cactus_detail::cactusId() && cactus_detail::seeThrough(w, x - 1, y + 1) && cactus_detail::seeThrough(w, x + 1, y + 1)) {
    w.setFG(x, y + 1, "ct");
  }
  const bool top = w.getFGIndex(x, y + 1) != cactus_detail::cactusId();
  if (renderer && top != lastState) {
    lastState = top;
    redrawFromSnapshot();
  }
  const BlockIds::Index below = w.getFGIndex(x, y - 1);
  const bool stands =
      (below == cactus_detail::sandId() || below == cactus_detail::cactusId()) && cactus_detail::seeThrough(w, x - 1, y) && cactus_detail::seeThrough(w, x + 1, y);
  // Read before it is cleared: the mark covers one frame, in which a cactus that cannot stand goes
  // without a drop.
  const bool fresh = firstTimes;
  firstTimes = false;
  if (!stands) Block_Bamboo::dropAndRemove(*this, fresh);
}

}  // namespace varnel
