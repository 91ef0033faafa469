/*
 * Settles state and texture together, in fromBlock or fromItem, and leaves the drawing to the
 * inherited Q_Torch::update, which mirrors the clip when state is 3.
 */
#include "renderers/blocks/Q_Rope.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Rope, "renderers.blocks.Q_Rope");

Q_Rope::Q_Rope() : Q_Torch(classInfo()) {}

Q_Base& Q_Rope::fromBlock(const BlockState& blockState) {
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  // Without an open world (a picture made outside one) every neighbour reads as air.
  const std::string_view above = openWorldCell(x, y + 1);
  if (BlockTraits::isSolid(above) || above == "rp") {
    state = 1;
    setTexture(blockState.type.value_or(""), false, "straight");
  } else {
    // Only the right-hand cell is tested, so a rope with open cells on both sides also gets 3.
    state = BlockTraits::isSolid(openWorldCell(x + 1, y)) ? 2 : 3;
    setTexture(blockState.type.value_or(""), false, "wall");
  }
  return *this;
}

Q_Base& Q_Rope::fromItem(const quorant::Dyn& item) {
  state = 1;
  setTexture(ItemView(item).type(), true, "straight");
  return *this;
}

}  // namespace varnel
