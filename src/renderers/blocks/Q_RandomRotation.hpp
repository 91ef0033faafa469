// Ground blocks (coarse dirt, gravel-like soils, netherrack) turned at random, so that a wide
// patch of them shows no repeating tile.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_RandomRotation : public Q_Base {
 public:
  Q_RandomRotation();
  static const quorant::ClassInfo* classInfo();

  // One quad. The update that reserves it draws the turn (0 to 3 quarters clockwise) once for
  // the renderer's life; an item is never turned.
  void update() override;
  // The item: isItem, then the plain texture.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  bool isItem = false;
  int32_t rotation = 0;
};

}  // namespace varnel
