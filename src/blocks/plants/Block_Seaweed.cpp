/*
 * Grows seaweed into full water above it and turns its own cell back to water when it can no
 * longer stand. A frame takes the first-time mark, may grow, and then tests the footing and both
 * sides. Each object answers for one cell, so a column cut at its foot goes upward block by block.
 */
#include "blocks/plants/Block_Seaweed.hpp"

#include "blockdata/BlockTraits.hpp"
#include "blocks/fluids/LiquidLevels.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Seaweed, "blocks.Block_Seaweed");

namespace block_seaweed_detail {

constexpr double GROWTH_PERIOD = 2500;  // twenty-fifths of a second between growths, on average
constexpr int32_t TALLEST = 7;

BlockIds::Index idOf(std::string_view name) { return BlockIds::intern(name).value_or(BlockIds::AIR); }

}  // namespace block_seaweed_detail

Block_Seaweed::Block_Seaweed() : Block(classInfo()) {}

void Block_Seaweed::init() { registerFrameEvents(); }

void Block_Seaweed::frameEvent() {
  using namespace block_seaweed_detail;
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  World& w = *world;
  const bool fresh = get_blockState().firstTimes.truthy();
  if (fresh) {
    w.firstTimes.remove(x, y);
    editBlockState().firstTimes = quorant::Dyn(false);
  }
  static const BlockIds::Index water = idOf("wr"), sand = idOf("sd"), dirt = idOf("dt");
  const double frames = static_cast<double>(FrameRate::whole(FrameRate::get())) * GROWTH_PERIOD / 25;
  // At a rate of 50 the product runs from 0 up to 5000 and is cut to 1 in one case of 5000, about
  // every 100 seconds.
  if (static_cast<int64_t>(frames * quorant::Random::uniform()) == 1 && w.getFGIndex(x, y + 1) == water) {
    std::optional<LevelPair> above = LiquidLevels::at(w, x, y + 1);
    // Seaweed six cells below means the column already fills y - 6 to y, seven cells, so it stops.
    if (above && above->full() && w.getFGIndex(x, y - (TALLEST - 1)) != fgId) {
      w.setFG(x, y + 1, "sw");
      access->requestRemove(x, y + 1, false, true, false);
      // If the request has put another object in this cell, the footing test below is no longer
      // this one's to make.
      if (w.getBlock(x, y) != this) return;
    }
  }
  const BlockIds::Index below = w.getFGIndex(x, y - 1);
  const bool footing = below == sand || below == dirt || below == fgId;
  const bool inWater = !BlockTraits::isTrue(w.getFG(x - 1, y), BlockProp::WATER_WALK_THROUGH_BLOCK) &&
                       !BlockTraits::isTrue(w.getFG(x + 1, y), BlockProp::WATER_WALK_THROUGH_BLOCK);
  if (footing && inWater) return;
  // A fresh block hands its mark to the cell above, so the rest of a generated column can go
  // without drops too.
  if (fresh)
    w.firstTimes.set(x, y + 1, quorant::Dyn(true));
  else if (access->get_gamemode() != 1)
    addDrop();
  w.setFG(x, y, "wr");
  access->requestRemove(x, y, true, true, false);
}

}  // namespace varnel
