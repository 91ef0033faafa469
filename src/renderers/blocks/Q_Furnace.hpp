// A furnace: lit while it burns fuel.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Furnace : public Q_Base {
 public:
  Q_Furnace();
  static const quorant::ClassInfo* classInfo();

  // "on" when the position's smelting record has a "fuelTimer" above 0; "off" without a record,
  // without the key, or when the record is not a record at all.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: "off".
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
