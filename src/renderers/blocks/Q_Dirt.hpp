// Dirt and grass: the dirt picture turned by a quarter turn chosen once per cell, so that a
// hillside does not repeat one tile, and over it, upright, the grass fringe when the cell is
// grass-covered. A cell's cover follows its state value (the dirt block keeps it as grass spreads
// and dies), an item's its kind.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Dirt : public Q_Base {
 public:
  // Draws the turn: 0 to 3 quarter turns, each with an even chance.
  Q_Dirt();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the (turned) dirt and the grass fringe, which shows nothing on bare dirt.
  void update() override;
  // Grass-covered when the position's state reads "1"; the turn stays.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // Grass for the grass item, never turned.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  static constexpr int32_t GRASS = 1;
  static constexpr int32_t BARE = 2;

  int32_t state = BARE;
  int32_t rotation = 0;  // quarter turns, clockwise
  bool isItem = false;
};

}  // namespace varnel
