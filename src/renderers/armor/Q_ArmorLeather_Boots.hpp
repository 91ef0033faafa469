// The item picture of leather boots: the leather and its dye layer, each as a pair of boots side by side.
#pragma once

#include "renderers/armor/Q_ArmorLeather.hpp"

namespace varnel {

class Q_ArmorLeather_Boots : public Q_ArmorLeather {
 public:
  Q_ArmorLeather_Boots();
  static const quorant::ClassInfo* classInfo();

  // Four quads: the leather, mirrored; the dye layer, mirrored (collapsed while not dyed).
  void update() override;
};

}  // namespace varnel
