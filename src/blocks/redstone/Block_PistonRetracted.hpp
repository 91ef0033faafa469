// A piston with its head in ("piston", sticky "spiston"). On every even tick while its cell has
// a signal it tries to extend: it pushes the blocks in front one cell and becomes the extended
// base (id + "1") with the arm (id + "2") in front.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_PistonRetracted : public Block {
 public:
  Block_PistonRetracted();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  // Extends the piston, when the blocks in front can be pushed.
  void opne();
};

}  // namespace varnel
