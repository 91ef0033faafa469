// The anvil: a gravity block that keeps its damage while it falls, breaks once its damage is
// above 3, and opens the anvil screen when used.
#pragma once

#include "blocks/terrain/Block_Sand.hpp"

namespace varnel {

class Block_Anvil : public Block_Sand {
 public:
  Block_Anvil();
  static const quorant::ClassInfo* classInfo();

  void frameEvent() override;
  void useEvent() override;
  bool ifFall() override { return fall(true); }
};

}  // namespace varnel
