// Either half of a door (ids "dr", "idr" or "bdr" followed by 1 open lower, 2 open upper, 3 closed
// lower, 4 closed upper). The id is the door's state: moving it rewrites both cells, which makes
// new objects. The lower half follows the power at its cell and the cell below; iron doors move
// only by power.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Door : public Block {
 public:
  Block_Door();
  static const quorant::ClassInfo* classInfo();

  // Registers for frames and notes the power present, against which later frames compare.
  void init() override;
  // A lower half moves the door once for each change of power.
  void frameEvent() override;
  // Opens a closed door or closes an open one, both halves. This replaces the block's object:
  // the caller reads nothing of it afterwards.
  void toggle();
  void useEvent() override;

  bool hasSignal = false;

 private:
  bool doorPowered() const;
};

}  // namespace varnel
