// The item picture of iron, gold, diamond and dragon scale boots: the pair side by side.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Armor_Boots : public Q_Base {
 public:
  Q_Armor_Boots();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the texture and its mirror image.
  void update() override;
  // The item's texture ("textureID", else "identifier").
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
