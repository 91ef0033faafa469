/*
 * Each frame looks for water in a strip seven columns wide and two rows deep; finding some ends
 * the frame, otherwise a random draw decides whether the cell dries.
 */
#include "blocks/terrain/Block_Farmland.hpp"

#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Farmland, "blocks.Block_Farmland");

Block_Farmland::Block_Farmland() : Block(classInfo()) {}

void Block_Farmland::init() { registerFrameEvents(); }

void Block_Farmland::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  static const BlockIds::Index water = BlockIds::intern("wr").value_or(BlockIds::AIR);
  for (int32_t i = -3; i <= 3; ++i)
    for (int32_t j = -1; j <= 0; ++j)
      if (world->getFGIndex(x + i, y + j) == water) return;
  const double fps = FrameRate::get();
  // At 25 frames a second the chance is 1 in 60, so dry farmland lasts 2.4 seconds on average.
  if (!(quorant::Random::uniform() < 1 / (fps * 60 / 25))) return;
  // The new id replaces this object in its cell.
  quorant::Ref<Block> self(this);
  world->setFG(x, y, "dt");
  reload();
}

}  // namespace varnel
