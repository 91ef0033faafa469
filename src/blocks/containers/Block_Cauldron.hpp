// A cauldron: up to three levels of water (its state; no entry until first used), filled from a
// water bucket, emptied into an empty one, taken a level at a time by empty bottles and by
// washing the dye out of leather armour, balloons and beds. Its water is a number only: it takes
// no part in liquid flow.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Cauldron : public Block {
 public:
  static constexpr int32_t FULL = 3;

  Block_Cauldron();
  static const quorant::ClassInfo* classInfo();

  void mouseOverEvent() override;
  void mouseOutEvent() override;
  void useEvent() override;

  // The fill drawn for a level: L x 0.25 + 0.25.
  static double fillOf(int32_t level);

 private:
  void setLevel(int32_t level);
  // The held item's effect on the water of level `level`: the level after it.
  int32_t useHeld(int32_t level);
};

}  // namespace varnel
