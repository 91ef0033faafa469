// Dirt: wears grass (state 1) while light falls on it through the five cells above, and is bare
// (state 2) when covered. The test runs on the first frame of a dirt never looked at, then now
// and then.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Dirt : public Block {
 public:
  Block_Dirt();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  // Light passes a cell of a walk-through kind, and the barrier.
  bool sunCanShineThrough(int32_t cellX, int32_t cellY) const;
  // The five cells above (x, y) all let the light through.
  bool ifAbove(int32_t cellX, int32_t cellY) const;
  // The picture drawn again from the world's grass state (for code that writes it from outside,
  // a sheep that ate the grass).
  void updateRenderer();

  bool now = false;      // run the test on the next frame without waiting for the draw
  int32_t lastGoto = 2;  // the grass state this object last wrote
};

}  // namespace varnel
