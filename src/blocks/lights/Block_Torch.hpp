// The torch and the coral lantern: a torch light at the cell's centre, a puff of smoke now and
// then, the flame at the tip (the torch only), and a fall as soon as the wall or floor it is
// fixed to goes.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Torch : public Block {
 public:
  Block_Torch();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  // The cell a torch at (x, y) hangs on by its side: 2 the wall on its left, 3 the one on its
  // right, anything else the block below.
  static BlockCell supportCell(int32_t x, int32_t y, const quorant::Dyn& side);
  // The torch's support test: a support one walks through, or a liquid, breaks it (with its
  // drop, none in creative). True when it broke; the object is then out of its cell.
  static bool breaksWithoutSupport(Block& torch);

  bool firstRun = true;
};

}  // namespace varnel
