// A rope: it hangs from the block above, from more rope above, or from a wall beside it, and
// falls as an item as soon as none of them holds it; a hanging chain so comes down one rope a
// step from the top.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Rope : public Block {
 public:
  Block_Rope();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void updateEvent() override;

  // Whether a rope at (x, y) is held (by the cells around it in the open world).
  static bool isHeld(const WorldAccess& world, int32_t x, int32_t y);
};

}  // namespace varnel
