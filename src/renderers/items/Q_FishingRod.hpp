// A fishing rod, drawn cast while its line is out.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_FishingRod : public Q_Base {
 public:
  Q_FishingRod();
  static const quorant::ClassInfo* classInfo();

  // The item's texture; "using" while inHand.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // The line is out: set by whoever draws the hand, read at the next fromItem.
  bool inHand = false;
};

}  // namespace varnel
