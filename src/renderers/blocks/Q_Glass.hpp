// Glass, plain or stained in one of the named colours: stained glass is one grey picture
// multiplied by the colour. The backdrop glass is built on it.
#pragma once

#include <string>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Glass : public Q_Base {
 public:
  Q_Glass();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell, tinted when stained.
  void update() override;
  // Stained when the position's state names a colour of the colour table.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // Stained when the item's extras name a colour under "type".
  Q_Base& fromItem(const quorant::Dyn& item) override;

  static constexpr std::string_view STAINED = "stained";

  std::string variation;  // "" plain, STAINED
  std::string color;      // the colour table's key; read only while stained

 protected:
  explicit Q_Glass(const quorant::ClassInfo* cls);
  // Plain, or stained in the colour named by `colour` when that is a key of the colour table;
  // then the texture of that variation.
  void chooseColor(std::string_view type, bool isItem, const quorant::Dyn& colour);
};

}  // namespace varnel
