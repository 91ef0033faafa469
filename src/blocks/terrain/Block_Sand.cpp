/*
 * A countdown delays the fall test, and the test itself either destroys the block or hands it over
 * to the world's falling blocks before its cell is cleared. Before it goes, it restarts the
 * countdown of the block above, so a column comes down one block after another.
 */
#include "blocks/terrain/Block_Sand.hpp"

#include <string>

#include "blockdata/BlockTraits.hpp"
#include "world/BlockState.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Sand, "blocks.Block_Sand");

Block_Sand::Block_Sand() : Block(classInfo()) {}

void Block_Sand::init() {
  inter();
  registerFrameEvents();
}

void Block_Sand::inter() { thisTick = 2; }

void Block_Sand::frameEvent() {
  Block::frameEvent();
  if (thisTick > 0) {
    // Set to 2, it skips two frames and the third makes the test; it then stays at 0.
    --thisTick;
    return;
  }
  ifFall();
}

bool Block_Sand::ifFall() { return fall(false); }

bool Block_Sand::fall(bool withState) {
  if (!world || !access) return false;
  World& w = *world;
  const std::string& below = w.getFG(x, y - 1);
  const bool sizzles = BlockTraits::fallingBlockDestroyedBy(below);
  if (!sizzles && !BlockTraits::fallingBlockFallsInto(below)) return false;
  // Leaving the cell replaces this object: nothing of it is read after the removal.
  quorant::Ref<Block> self(this);
  if (sizzles) {
    access->requestSound("sizzle", x - w.worldX, -y - w.worldY);
  } else {
    ++w.fallingBlockNum;
    std::optional<quorant::Dyn> state;
    if (withState) state = get_blockState().states1;
    // The record starts at the cell's centre with y downward: cell 3, 4 gives 3.5, -4.5.
    w.fallingBlocks.set(std::to_string(w.fallingBlockNum),
                        FallingBlockRecord::make(w.fallingBlockNum, get_fg(), x + 0.5, -y - 0.5, state));
  }
  // A gravity block above restarts its countdown.
  if (quorant::Ref<Block> above = w.getBlock(x, y + 1)) above->inter();
  return access->requestRemove(x, y, true, false, true);
}

}  // namespace varnel
