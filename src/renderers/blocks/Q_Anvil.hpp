// The anvil in one of its three wear pictures, "0" (new) to "2" (nearly broken), from the
// position's state value (1 to 3) or from the item's "damage" extra.
#pragma once

#include <string>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Anvil : public Q_Base {
 public:
  Q_Anvil();
  static const quorant::ClassInfo* classInfo();

  Q_Base& fromBlock(const BlockState& blockState) override;
  // An item with extras but no "damage" is new; one without extras keeps the last picture.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // The wear picture of a state or damage value: min(value - 1, 2) as a number's text. A value
  // below 1 names no picture and shows "missing".
  static std::string wearPicture(const quorant::Dyn& value);

  std::string variation = "0";
};

}  // namespace varnel
