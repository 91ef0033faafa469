// A composter: plants put in raise its level (its state, 0 to 5; no entry until first used) with
// their chance, and a full one gives out a bone meal (blocks/ComposterRules). The fill shows
// while the pointer rests on it.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Composter : public Block {
 public:
  Block_Composter();
  static const quorant::ClassInfo* classInfo();

  void mouseOverEvent() override;
  void mouseOutEvent() override;
  void useEvent() override;
  void updateState() override;

  // The fill drawn for a level: L / 5 x 0.875 + 0.125.
  static double fillOf(double level);
};

}  // namespace varnel
