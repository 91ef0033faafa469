// A crafting table: its use opens the crafting frame, when no frame is open.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_CraftingTable : public Block {
 public:
  Block_CraftingTable();
  static const quorant::ClassInfo* classInfo();

  void useEvent() override;
};

}  // namespace varnel
