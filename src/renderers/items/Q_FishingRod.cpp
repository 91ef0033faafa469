/*
 * Picks the texture from inHand at the moment fromItem runs, so a change of the flag shows only
 * after another call.
 */
#include "renderers/items/Q_FishingRod.hpp"

#include "items/ItemView.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_FishingRod, "renderers.blocks.Q_FishingRod");

Q_FishingRod::Q_FishingRod() : Q_Base(classInfo()) {}

Q_Base& Q_FishingRod::fromItem(const quorant::Dyn& item) {
  if (inHand)
    setTexture(ItemView(item).type(), true, "using");
  else
    setTexture(ItemView(item).type(), true);
  return *this;
}

}  // namespace varnel
