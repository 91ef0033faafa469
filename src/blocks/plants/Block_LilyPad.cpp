#include "blocks/plants/Block_LilyPad.hpp"

#include "blocks/fluids/LiquidLevels.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_LilyPad, "blocks.Block_LilyPad");

Block_LilyPad::Block_LilyPad() : Block(classInfo()) {}

void Block_LilyPad::init() { registerFrameEvents(); }

void Block_LilyPad::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  World& w = *world;
  static const BlockIds::Index water = BlockIds::intern("wr").value_or(BlockIds::AIR);
  if (w.getFGIndex(x, y - 1) == water) {
    std::optional<LevelPair> below = LiquidLevels::at(w, x, y - 1);
    if (below && below->full()) return;
    // Generated water has no pair until its own block object stores one: until then, wait.
    if (!below && !w.getBlock(x, y - 1)) return;
  }
  access->requestRemove(x, y, true, false, true);
}

}  // namespace varnel
