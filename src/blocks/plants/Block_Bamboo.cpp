#include "blocks/plants/Block_Bamboo.hpp"

#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Bamboo, "blocks.Block_Bamboo");

namespace bamboo_detail {
constexpr int32_t CREATIVE = 1;
}  // namespace bamboo_detail

Block_Bamboo::Block_Bamboo() : Block(classInfo()) {}

void Block_Bamboo::init() { registerFrameEvents(); }

void Block_Bamboo::dropAndRemove(Block& plant, bool fresh) {
  if (!plant.access) return;
  if (!fresh && plant.access->get_gamemode() != bamboo_detail::CREATIVE) plant.addDrop();
  plant.access->requestRemove(plant.x, plant.y, true, false, true);
}

void Block_Bamboo::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world) return;
  // Once per 1500 twenty-fifths of a second on average; the limit is one cell's look, not a
  // walk down the column.
  const double fps = FrameRate::get();
  if (static_cast<int32_t>(quorant::Random::uniform() * 1500 * fps / 25) == 1 &&
      world->getFGIndex(x, y + 1) == BlockIds::AIR && world->getFGIndex(x, y - get_maxGrowth() + 1) != fgId) {
    world->setFG(x, y + 1, get_fg());
    if (access) access->reloadBlock(x, y + 1);
  }
  const BlockState& snapshot = get_blockState();
  if (snapshot.firstTimes.isBool() && snapshot.firstTimes.asBool()) {
    editBlockState().firstTimes = quorant::Dyn(false);
    firstTimes = true;
  } else {
    firstTimes = false;
  }
  updateEvent();
}

void Block_Bamboo::updateEvent() {
  if (!world) return;
  quorant::Ref<Block> self(this);
  if (BlockTraits::stalkStandsOn(get_fg(), world->getFG(x, y - 1))) return;
  // The block above still finds this one below it, so it stands until its own turn.
  if (world->getFGIndex(x, y + 1) == fgId)
    if (quorant::Ref<Block> above = world->getBlock(x, y + 1)) above->updateEvent();
  dropAndRemove(*this, firstTimes);
}

}  // namespace varnel
