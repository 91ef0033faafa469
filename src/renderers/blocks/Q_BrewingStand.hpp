// The brewing stand with as many bottles on it as its output slots hold.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_BrewingStand : public Q_Base {
 public:
  Q_BrewingStand();
  static const quorant::ClassInfo* classInfo();

  // The picture "0" to "3": the filled output slots of the position's brewing record.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // No bottles.
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
