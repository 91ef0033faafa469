// The barrier: a solid wall that is drawn only while the player holds a barrier.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Barrier : public Block {
 public:
  Block_Barrier();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  bool visible = false;  // whether its renderer shows it now
};

}  // namespace varnel
