// The dragon egg: a gravity block that, when used, jumps to a random empty cell near it.
#pragma once

#include "blocks/terrain/Block_Sand.hpp"

namespace varnel {

class Block_EnderDragonEgg : public Block_Sand {
 public:
  Block_EnderDragonEgg();
  static const quorant::ClassInfo* classInfo();

  void useEvent() override;
  bool ifFall() override { return fall(true); }
};

}  // namespace varnel
