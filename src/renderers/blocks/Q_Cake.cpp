/*
 * Chooses a cake's picture from its state, and the first picture for an item.
 */
#include "renderers/blocks/Q_Cake.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Cake, "renderers.blocks.Q_Cake");

Q_Cake::Q_Cake() : Q_Base(classInfo()) {}

Q_Base& Q_Cake::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  setTexture(type, false, BlockTraits::cakeTexture(type, blockState.states1));
  return *this;
}

Q_Base& Q_Cake::fromItem(const quorant::Dyn& item) {
  firstPictureItem(*this, item);
  return *this;
}

// Static and taking any Q_Base, so that the brewing stand's renderer, which does not derive from
// this class, can use it too.
void Q_Cake::firstPictureItem(Q_Base& renderer, const quorant::Dyn& item) {
  renderer.setTexture(ItemView(item).type(), true, "0");
}

}  // namespace varnel
