// Water, lava and acid: one quad whose top edge slopes from the level at the cell's left edge to
// the level at its right edge. Every cell samples its own quarter of a 4 x 4 tile by its world
// position, and the tile scrolls down one texel every 16 ticks, so neighbouring cells join into
// one moving surface. A cell is redrawn on one tick in four.
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Liquid : public Q_Base {
 public:
  Q_Liquid();
  static const quorant::ClassInfo* classInfo();

  // The sloped quad (on ticks that are multiples of 4 once drawn), or for an item the tile's
  // top-left fifth over the cell on every call.
  void update() override;
  // Shares the world's level pair of the cell (when it has one) and asks for frame events.
  Q_Base& fromBlock(const BlockState& blockState) override;
  Q_Base& fromItem(const quorant::Dyn& item) override;
  // Copies the flow step's levels [left, right] into the held pair (missing ones read 0). The
  // pair may be the held one itself. Without a level array the levels stay.
  void setWater(const quorant::Dyn& levels);

  // [left, right] levels, 0 to 10 (9 falling, 10 a source); the world's own pair once placed.
  quorant::Dyn water = quorant::Dyn::array({quorant::Dyn(10), quorant::Dyn(10)});
  quorant::Point worldLocation;
  int32_t liquidStates = 0;
  bool isItem = false;
};

}  // namespace varnel
