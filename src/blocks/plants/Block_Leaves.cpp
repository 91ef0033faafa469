/*
 * Lets leaves decay by chance: few frames get past the random test, and one that does scans
 * toCheck and stops at the first trunk block. With no trunk found, the leaf drops its fruit or
 * perhaps a sapling and asks for its own removal.
 */
#include "blocks/plants/Block_Leaves.hpp"

#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Leaves, "blocks.Block_Leaves");

namespace leaves_detail {

constexpr int32_t CREATIVE = 1;

// The square gives 25 - 1 = 24 offsets and the list 9 more, which fills the 33 exactly. A change
// to either needs the array size changed too; a slot left over would be {0, 0}, the leaf's own
// cell.
constexpr std::array<Block_Leaves::Offset, 33> makeToCheck() {
  std::array<Block_Leaves::Offset, 33> offsets{};
  size_t n = 0;
  for (int32_t dx = -2; dx <= 2; ++dx)
    for (int32_t dy = -2; dy <= 2; ++dy)
      if (dx != 0 || dy != 0) offsets[n++] = {dx, dy};
  const Block_Leaves::Offset far[] = {{-3, 0}, {-3, 1}, {-3, -1}, {3, 0}, {3, -1}, {3, 1}, {-1, -3}, {1, -3}, {0, -3}};
  for (const auto& o : far) offsets[n++] = o;
  return offsets;
}

}  // namespace leaves_detail

const std::array<Block_Leaves::Offset, 33> Block_Leaves::toCheck = leaves_detail::makeToCheck();

Block_Leaves::Block_Leaves() : Block(classInfo()) {}

void Block_Leaves::init() { registerFrameEvents(); }

void Block_Leaves::frameEvent() {
  Block::frameEvent();
  if (!world || !access) return;
  const double fps = FrameRate::get();
  // At 50 frames a second this is 1 / 1000, a look every 20 seconds on average.
  if (!(quorant::Random::uniform() < 1 / (fps * 500 / 25))) return;
  // Only the tree's own wood keeps leaves alive.
  static const BlockIds::Index trunk = BlockIds::intern("wd1").value_or(BlockIds::AIR);
  for (const Offset& o : toCheck)
    if (world->getFGIndex(x + o.dx, y + o.dy) == trunk) return;

  quorant::Ref<Block> self(this);
  const bool creative = access->get_gamemode() == leaves_detail::CREATIVE;
  quorant::Dyn fruit = getBlockData("dropDifferent");
  if (fruit.isString()) {
    if (!creative) addDrop(fruit.asString());
  } else if (quorant::Random::uniform() < 0.1 && !creative) {
    addDrop("sl");
  }
  access->requestRemove(x, y, true, false, true);
}

}  // namespace varnel
