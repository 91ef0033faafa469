// The trapdoor ("td1" open, "td2" closed): the id is its state; it moves when used and whenever
// the power at its cell changes.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_TrapDoor : public Block {
 public:
  Block_TrapDoor();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  // Opens or closes. This replaces the block's object: the caller reads nothing of it afterwards.
  void useEvent() override;

  bool hasSignal = false;  // whether the cell was powered when this object was made
};

}  // namespace varnel
