/*
 * Counts the filled bottle slots of a position's brewing record and uses the count, as text, for
 * the picture's state name.
 */
#include "renderers/blocks/Q_BrewingStand.hpp"

#include "items/ItemView.hpp"
#include "quorant/Text.hpp"
#include "renderers/blocks/Q_Cake.hpp"
#include "world/BlockState.hpp"
#include "world/BrewingStandRecord.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_BrewingStand, "renderers.blocks.Q_BrewingStand");

Q_BrewingStand::Q_BrewingStand() : Q_Base(classInfo()) {}

Q_Base& Q_BrewingStand::fromBlock(const BlockState& blockState) {
  // Stays 0 without a record or without bottles in it, so such a stand shows picture "0"; two
  // filled slots give "2".
  int64_t bottles = 0;
  const BrewingStandRecord brewing(blockState.toBrew);
  if (brewing.isRecord() && brewing.hasBottles())
    for (int32_t i = 0; i < BrewingStandRecord::BOTTLES; ++i)
      if (!ItemView::isEmptyItem(brewing.bottle(i))) ++bottles;
  setTexture(blockState.type.value_or(""), false, quorant::cat(bottles));
  return *this;
}

Q_Base& Q_BrewingStand::fromItem(const quorant::Dyn& item) {
  Q_Cake::firstPictureItem(*this, item);
  return *this;
}

}  // namespace varnel
