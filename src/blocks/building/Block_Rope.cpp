/*
 * Each frame step runs the base step and then updateEvent, which first checks the support and only
 * then the drawing. A rope that has lost its hold is removed before its renderer is touched.
 */
#include "blocks/building/Block_Rope.hpp"

#include "blockdata/BlockTraits.hpp"
#include "blocks/building/Block_Fence.hpp"
#include "renderers/blocks/Q_Rope.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Rope, "blocks.Block_Rope");

namespace {
constexpr int32_t CREATIVE = 1;
}

Block_Rope::Block_Rope() : Block(classInfo()) {}

void Block_Rope::init() { registerFrameEvents(); }

void Block_Rope::frameEvent() { Block_Fence::redrawEveryFrame(*this); }

bool Block_Rope::isHeld(const WorldAccess& w, int32_t x, int32_t y) {
  const std::string& above = w.getFG(x, y + 1);
  // Rope counts as support only from above: two ropes side by side with nothing solid around them
  // both fall.
  return BlockTraits::isSolid(above) || above == "rp" || BlockTraits::isSolid(w.getFG(x + 1, y)) ||
         BlockTraits::isSolid(w.getFG(x - 1, y));
}

void Block_Rope::updateEvent() {
  if (!access) return;
  if (!isHeld(*access, x, y)) {
    quorant::Ref<Block> held(this);  // the removal replaces it in its cell
    if (access->get_gamemode() != CREATIVE) addDrop();
    access->requestRemove(x, y, true, false, true);
    return;
  }
  auto* rope = dynamic_cast<Q_Rope*>(renderer.get());
  if (!rope) return;
  // Redrawn only when it turns between hanging straight and against a wall.
  const int32_t side = rope->state;
  // This call may change the renderer's state, so the old side is copied before it.
  rope->fromBlock(get_blockState());
  if (rope->state != side) rope->update();
}

}  // namespace varnel
