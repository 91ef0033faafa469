// A redstone lamp: lit while its position holds a signal.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_RedstoneLamp : public Q_Base {
 public:
  Q_RedstoneLamp();
  static const quorant::ClassInfo* classInfo();

  // "on" when the position's signal entry has a strength other than 0, else "off".
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: "off".
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // The item view of the lamp, the lever family and the furnace: the item's texture, "off".
  static void offItem(Q_Base& renderer, const quorant::Dyn& item);
};

}  // namespace varnel
