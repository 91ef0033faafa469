// The item picture of leather trousers: the leather and its dye layer, each as a pair over the cell.
#pragma once

#include "renderers/armor/Q_ArmorLeather.hpp"

namespace varnel {

class Q_ArmorLeather_Pants : public Q_ArmorLeather {
 public:
  Q_ArmorLeather_Pants();
  static const quorant::ClassInfo* classInfo();

  // Four quads: the leather, mirrored; the dye layer, mirrored (collapsed while not dyed).
  void update() override;
};

}  // namespace varnel
