// The item picture of iron, gold, diamond and dragon scale leggings: the texture and its mirror image over the cell.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Armor_Leggings : public Q_Base {
 public:
  Q_Armor_Leggings();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the texture and its mirror image.
  void update() override;
  // The item's texture ("textureID", else "identifier").
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
